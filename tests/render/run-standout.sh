#!/usr/bin/env bash
# One stand-out scenario: runs SCRIPT in a window on a private screen; for every NAME-with.png it wrote, checks with
# NAME-without.png that the shape hidden between the two stands out from what lies behind it by at least 3:1.
# Usage: run-standout.sh GAME COLOURVISION SCRIPT OUT_DIR
set -euo pipefail
game=$1 tool=$2 script=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/data"
cd "$out"
status=0
"$here/with-display.sh" "$game" --script "$script" --data-dir "$out/data" || status=$?
[ $status -eq 0 ] || { echo "the scenario failed (status $status)"; exit 1; }
shopt -s nullglob
shots=("$out"/*-with.png)
[ ${#shots[@]} -gt 0 ] || { echo "the scenario wrote no NAME-with.png pictures"; exit 1; }
for with in "${shots[@]}"; do
  "$tool" --stands-out "$with" "${with%-with.png}-without.png" || status=1
done
exit $status
