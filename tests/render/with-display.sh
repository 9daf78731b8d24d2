#!/usr/bin/env bash
# Runs a command on a private Xvfb screen with Mesa's software renderer, so pictures are the same on every machine.
# The screen is large enough for a window of any shape the scenarios use, upright phone shapes included.
set -euo pipefail
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 2048x2048x24 -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  kill -0 $xvfb 2>/dev/null || { echo "Xvfb did not start" >&2; exit 2; }
  sleep 0.05
done
[ -s "$ready" ] || { echo "Xvfb did not come up" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$ready")"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
"$@"
