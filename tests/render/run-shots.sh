#!/usr/bin/env bash
# One screenshot scenario: runs SCRIPT in a window on a private screen, then checks every picture it wrote against
# the reference of the same name. Usage: run-shots.sh GAME COMPARE SCRIPT REFERENCE_DIR OUT_DIR [WxH]
# With a window size, the window opens at that size and each picture NAME.png is checked as NAME-WxH.png.
set -euo pipefail
game=$1 compare=$2 script=$3 refs=$4 out=$5 size=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/data"
cd "$out"
status=0
sizing=()
[ -z "$size" ] || sizing=(--size "$size")
"$here/with-display.sh" "$game" "${sizing[@]}" --script "$script" --data-dir "$out/data" || status=$?
[ $status -eq 0 ] || { echo "the scenario failed (status $status)"; exit 1; }
shopt -s nullglob
if [ -n "$size" ]; then
  for shot in "$out"/*.png; do mv "$shot" "${shot%.png}-$size.png"; done
fi
shots=("$out"/*.png)
[ ${#shots[@]} -gt 0 ] || { echo "the scenario wrote no screenshots"; exit 1; }
for shot in "${shots[@]}"; do
  name=$(basename "$shot")
  if [ ! -f "$refs/$name" ]; then
    echo "$name has no reference picture: run tools/refresh-screenshots.sh and check the new pictures in"
    echo "tests/render/reference/ before committing them"
    status=1
    continue
  fi
  "$compare" "$shot" "$refs/$name" || status=1
done
exit $status
