#!/usr/bin/env bash
# Renders web/icon.svg into the home-screen icons web/icon-192.png and web/icon-512.png with headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
chromium=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chromium" ] || { echo "web-icons: chromium is needed (apt-get install chromium)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
for size in 192 512; do
  cat > "$work/icon.html" <<HTML
<!doctype html><html><body style="margin:0;background:#2b3552">
<img src="file://$PWD/web/icon.svg" style="display:block;width:${size}px;height:${size}px"></body></html>
HTML
  "$chromium" --headless=new "${sandbox[@]}" --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$work/profile" --hide-scrollbars --allow-file-access-from-files \
    --window-size="$size,$size" --screenshot="$work/icon-$size.png" "file://$work/icon.html" >/dev/null 2>&1
  cp "$work/icon-$size.png" "web/icon-$size.png"
  echo "web/icon-$size.png"
done
