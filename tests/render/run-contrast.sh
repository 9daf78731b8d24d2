#!/usr/bin/env bash
# One contrast scenario: runs SCRIPT in a window on a private screen, then checks the pictures it wrote with the
# colour-vision tool. MODE contrast: every NAME-all.png with NAME-targets.png and NAME-forbidden.png, the two kinds of
# sign apart in luminance under every kind of colour vision (the simulated pictures are left in OUT_DIR to look at).
# MODE standout: every NAME-with.png with NAME-without.png, the shape hidden between the two standing out from what
# lies behind it by at least 3:1.
# Usage: run-contrast.sh contrast|standout GAME COLOURVISION SCRIPT OUT_DIR
set -euo pipefail
mode=$1 game=$2 tool=$3 script=$4 out=$5
case $mode in
  contrast) first=all ;;
  standout) first=with ;;
  *) echo "unknown mode $mode (contrast or standout)"; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/data"
cd "$out"
status=0
"$here/with-display.sh" "$game" --script "$script" --data-dir "$out/data" || status=$?
[ $status -eq 0 ] || { echo "the scenario failed (status $status)"; exit 1; }
shopt -s nullglob
shots=("$out"/*-"$first".png)
[ ${#shots[@]} -gt 0 ] || { echo "the scenario wrote no NAME-$first.png pictures"; exit 1; }
for shot in "${shots[@]}"; do
  base=${shot%-"$first".png}
  if [ "$mode" = contrast ]; then
    "$tool" "$shot" "$base-targets.png" "$base-forbidden.png" --write "$out" || status=1
  else
    "$tool" --stands-out "$shot" "$base-without.png" || status=1
  fi
done
exit $status
