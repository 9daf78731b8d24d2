#!/usr/bin/env bash
# Lets the autoplay bot play one whole run of the play scene for each seed and prints how long each lasted and how
# it ended, then the median length. Usage: tools/bot-table.sh [BINARY] [FIRST_SEED] [LAST_SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/rel/pendulum-rush}
first=${2:-1}
last=${3:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%-5s %-10s %s\n' seed length ended
lengths=()
for seed in $(seq "$first" "$last"); do
    rm -rf "$data/store"
    line=$("$bin" --headless --net offline --scene GamePlay --autoplay --seed "$seed" --data-dir "$data/store" 2>/dev/null |
        grep '^Run summary:' || true)
    length=$(sed -n 's/^Run summary: \([0-9.]*\) s of game time.*/\1/p' <<<"$line")
    ended=$(grep -o 'failed: [a-z ]*\|still playing\|failing: [a-z ]*' <<<"$line" | head -1 || true)
    printf '%-5s %-10s %s\n' "$seed" "${length:-?}" "${ended:-$line}"
    lengths+=("${length:-0}")
done
printf '%s\n' "${lengths[@]}" | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "median %s s\n", m }'
