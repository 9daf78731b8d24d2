#!/usr/bin/env bash
# One sign-contrast scenario: runs SCRIPT in a window on a private screen; for every NAME-all.png it wrote, checks
# with NAME-targets.png and NAME-forbidden.png that the two kinds of sign stay apart in luminance under every kind
# of colour vision. The simulated pictures are left in OUT_DIR to look at.
# Usage: run-contrast.sh GAME COLOURVISION SCRIPT OUT_DIR
set -euo pipefail
game=$1 tool=$2 script=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/data"
cd "$out"
status=0
"$here/with-display.sh" "$game" --script "$script" --data-dir "$out/data" || status=$?
[ $status -eq 0 ] || { echo "the scenario failed (status $status)"; exit 1; }
shopt -s nullglob
shots=("$out"/*-all.png)
[ ${#shots[@]} -gt 0 ] || { echo "the scenario wrote no NAME-all.png pictures"; exit 1; }
for all in "${shots[@]}"; do
  base=${all%-all.png}
  "$tool" "$all" "$base-targets.png" "$base-forbidden.png" --write "$out" || status=1
done
exit $status
