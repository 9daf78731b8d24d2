#!/usr/bin/env bash
# Soak of the whole game: headless autoplay for MINUTES of game time (default 10), sampled every game minute. Passes
# when resident memory is flat after the warm-up (a least-squares slope of at most 1 MB per hour of game time) and
# open files and threads never rise above what the warm-up reached. The warm-up is the first tenth of the run; with
# WARM_UP minutes given, the run plays those first and then MINUTES more, all of them measured. Resident memory climbs
# for about the first 50 game minutes, as the bot's runs reach new lengths, so a short soak needs a warm-up.
# Prints the figures either way. Usage: tools/soak.sh [MINUTES] [WARM_UP] [SEED] [GAME]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
warmup=${2:-}
seed=${3:-1}
game=${4:-build/release/pendulum-rush}
[[ "$minutes" =~ ^[0-9]+$ ]] && [ "$minutes" -ge 10 ] || { echo "soak: MINUTES is a whole number, 10 or more" >&2; exit 2; }
[ -z "$warmup" ] || [[ "$warmup" =~ ^[0-9]+$ ]] || { echo "soak: WARM_UP is a whole number of minutes" >&2; exit 2; }
total=$minutes
if [ -n "$warmup" ]; then total=$((warmup + minutes)); else warmup=$((minutes / 10)); fi
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "soak: SEED is a whole number" >&2; exit 2; }
[ -x "$game" ] || { echo "soak: no game at $game: build it first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/pr-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$game" --headless --net offline --scene GamePlay --autoplay --seed "$seed" --seconds $((total * 60)) \
  --sample-every 60 --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt" ||
  { echo "soak: the game failed:" >&2; tail -n 5 "$work/out.txt" "$work/err.txt" >&2; exit 1; }
grep '^Run summary:' "$work/out.txt" || true

# Sample lines: "Sample: T s of game time, R kB resident, F files open, N threads".
sed -n 's/^Sample: \([0-9.]*\) s of game time, \(-\?[0-9]*\) kB resident, \(-\?[0-9]*\) files open, \(-\?[0-9]*\) threads$/\1 \2 \3 \4/p' \
  "$work/out.txt" | awk -v total="$total" -v warm="$warmup" '
  { t[NR] = $1 / 3600; rss[NR] = $2; files[NR] = $3; threads[NR] = $4 }
  END {
    if (NR < total) { printf "soak: %d samples for %d minutes\n", NR, total; exit 1 }
    if (warm < 1) warm = 1
    for (i = 1; i <= warm; i++) {
      if (files[i] > warmFiles) warmFiles = files[i]
      if (threads[i] > warmThreads) warmThreads = threads[i]
    }
    n = 0
    for (i = warm + 1; i <= NR; i++) {
      n++; sx += t[i]; sy += rss[i]; sxx += t[i] * t[i]; sxy += t[i] * rss[i]
      if (files[i] > maxFiles) maxFiles = files[i]
      if (threads[i] > maxThreads) maxThreads = threads[i]
      if (i == warm + 1 || rss[i] < minRss) minRss = rss[i]
      if (rss[i] > maxRss) maxRss = rss[i]
    }
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
    printf "samples: %d (warm-up %d); resident after warm-up: %d to %d kB, slope %+.1f kB per game hour (limit 1024)\n",
      NR, warm, minRss, maxRss, slope
    printf "files open: %d in warm-up, at most %d after; threads: %d in warm-up, at most %d after\n",
      warmFiles, maxFiles, warmThreads, maxThreads
    bad = 0
    if (slope > 1024) { print "soak: FAIL: resident memory grows"; bad = 1 }
    if (maxFiles > warmFiles) { print "soak: FAIL: open files grow"; bad = 1 }
    if (maxThreads > warmThreads) { print "soak: FAIL: threads grow"; bad = 1 }
    if (!bad) print "soak: passed"
    exit bad
  }'
