#!/usr/bin/env bash
# Peak memory of headless autoplay runs of growing length: a 10-minute run and a 2-hour one should be close.
# Usage: tools/memory-check.sh [BINARY]   (default: build/release/pendulum-rush, built by tools/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/pendulum-rush}
[ -x "$bin" ] || { echo "memory-check: no binary at $bin (run tools/test.sh or pass one)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "memory-check: needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

# The settings store goes to a scratch folder, in memory when there is one, so flushes cost no disk waits.
scratch=$(mktemp -d "${TMPDIR:-/dev/shm}/pr-memory.XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

peak() { # seconds of game time -> max resident set size in KB
  /usr/bin/time -f "%M" -o "$scratch/rss" "$bin" --headless --scene GamePlay --autoplay --seed 1 \
    --seconds "$1" --data-dir "$scratch/data$1" >"$scratch/out$1" 2>/dev/null
  cat "$scratch/rss"
}

short=$(peak 600)
long=$(peak 7200)
echo "peak RSS, 10 min of play: ${short} KB"
echo "peak RSS, 2 h of play:    ${long} KB"
echo "growth: $((long - short)) KB"
tail -n 1 "$scratch/out7200"
