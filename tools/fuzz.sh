#!/usr/bin/env bash
# Builds the fuzz targets of the file and feed readers with clang (build/fuzz), replays each seed corpus, then fuzzes
# each target for a bounded time, two at a time. Fails on any crash, leak, hang or undefined behaviour, naming the
# input that shows it.
#   tools/fuzz.sh [--seconds N] [--jobs N] [TARGET...]     (default: 30 seconds each, 2 at once, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
jobs=2
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(settings scene shape script promo image)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

# The longest input each target is given, and its dictionary. The caps keep each run on reading, not on a few huge
# inputs: the size limits of the readers themselves are covered by their unit tests.
declare -A max_len=([settings]=4096 [scene]=8192 [shape]=4096 [script]=4096 [promo]=8192 [image]=16384)
declare -A dict=([settings]=json [scene]=json [shape]=json [script]=script [promo]=xml [image]=image)

build=build/fuzz
# Asserts stay on: a reader that trips one on bad input is a finding too.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DPR_BUILD_TESTS=OFF -DPR_BUILD_BENCH=OFF -DPR_BUILD_FUZZ=ON >/dev/null
ninja -C "$build" -j "$jobs" pr_fuzz

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
logs=$build/logs
rm -rf "$logs" "$build/artifacts"
mkdir -p "$logs"

# Prints where libFuzzer put the input that failed NAME, from its log.
reproducer() {
  local name=$1
  grep -h -o "Test unit written to .*" "$logs/$name".*log 2>/dev/null | sed 's/Test unit written to /  reproducer: /' || true
}

status=0
echo "== Replaying the seed corpora"
for t in "${targets[@]}"; do
  files=(fuzz/corpus/"$t"/*)
  if ! "$build/fuzz/fuzz-$t" "${files[@]}" >"$logs/$t.replay.log" 2>&1; then
    echo "FAIL $t: a seed input fails (log: $logs/$t.replay.log)"
    grep -h -m1 -B1 "ERROR\|runtime error" "$logs/$t.replay.log" || true
    grep -h "^Running: " "$logs/$t.replay.log" | tail -1 | sed 's/^Running: /  reproducer: /'
    status=1
  fi
done
[ $status -ne 0 ] && exit $status

# Runs one target for the time given; new inputs go to build/fuzz/corpus, never into the seeds.
fuzz_one() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/fuzz/fuzz-$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=20 -rss_limit_mb=2048 \
    -dict="fuzz/dict/${dict[$t]}.dict" -artifact_prefix="$build/artifacts/$t/" -print_final_stats=1 \
    "$build/corpus/$t" "fuzz/corpus/$t" >"$logs/$t.fuzz.log" 2>&1
}

echo "== Fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time"
declare -A pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$t" &
  pids[$t]=$!
done
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    runs=$(grep -h -o "stat::number_of_executed_units: [0-9]*" "$logs/$t.fuzz.log" | grep -o "[0-9]*$" || echo "?")
    cov=$(grep -h -o "cov: [0-9]*" "$logs/$t.fuzz.log" | tail -1 | grep -o "[0-9]*$" || echo "?")
    echo "ok   $t: $runs runs, coverage $cov"
  else
    echo "FAIL $t (log: $logs/$t.fuzz.log)"
    grep -h -m1 "ERROR: \|runtime error\|Assertion\|deadly signal" "$logs/$t.fuzz.log" || true
    reproducer "$t"
    status=1
  fi
done
exit $status
