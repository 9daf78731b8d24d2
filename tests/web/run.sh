#!/usr/bin/env bash
# Runs the browser tests of the web build (tests/web/web.test.mjs) in headless Chromium and prints the figures:
# first frame, frame time, and the page's size gzipped. Installs nothing: it needs the web build (tools/web-build.sh),
# chromium on PATH and `npm ci` done in tests/web/. Exits non-zero when a test fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
bundle="${PR_WEB_BUNDLE:-$repo/build/web}"
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "web tests: playwright-core is not installed; run 'npm ci' in tests/web/ first" >&2
  exit 1
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
PR_WEB_BUNDLE="$bundle" node --test-reporter=tap "$here/web.test.mjs" 2>&1 | tee "$out" || status=$?

echo
echo "Figures:"
grep -h 'figure: ' "$out" | sed 's/^.*figure: /  /' || true
# What a browser downloads to start the game, each file as a server would send it gzipped.
total=0
for f in "$bundle"/index.html "$bundle"/*.js "$bundle"/*.wasm "$bundle"/*.data; do
  [ -f "$f" ] || continue
  size=$(gzip -9 -c "$f" | wc -c)
  total=$((total + size))
  printf '  %-28s %9d bytes gzipped (%d raw)\n' "$(basename "$f")" "$size" "$(stat -c %s "$f")"
done
printf '  %-28s %9d bytes gzipped\n' "the page in all" "$total"
exit "$status"
