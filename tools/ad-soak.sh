#!/usr/bin/env bash
# Soak of the ads layer: headless autoplay for MINUTES of game time (default 10) with the sandbox network filling,
# the bot pausing once a run and closing every interstitial after a second. Prints the peak resident memory, the
# size of analytics.jsonl and what the bot and the network did. Usage: tools/ad-soak.sh [MINUTES] [GAME]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
game=${2:-build/release/pendulum-rush}
[[ "$minutes" =~ ^[0-9]+$ ]] && [ "$minutes" -ge 1 ] || { echo "MINUTES is a whole number, 1 or more" >&2; exit 2; }
[ -x "$game" ] || { echo "no game at $game: build it first (tools/test.sh or tools/play.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/soak.script" <<SCRIPT
net online
start MainMenu
wait 1
start GamePlay
set AutoplayPlayer.on true
set AutoplayPlayer.pauseAfter 20
wait $((minutes * 60))
print AutoplayPlayer.pauses
print AutoplayPlayer.adsClosed
SCRIPT
# The sandbox answers its requests and the script's responder the internet check: nothing leaves the machine.
/usr/bin/time -f "peak resident memory: %M KB" "$game" --headless --script "$work/soak.script" \
  --data-dir "$work/data" 2>"$work/time.txt" | grep -v "^colid" || true
grep "peak resident" "$work/time.txt"
echo "analytics.jsonl: $(stat -c %s "$work/data/analytics.jsonl" 2>/dev/null || echo 0) bytes"
