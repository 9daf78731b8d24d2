#!/usr/bin/env bash
# Runs every session script (tests/**/*.script) through the node build as CTest runs them natively, in parallel, and
# checks that each leaves what the native program leaves on the same script: the same stdout, log, settings.json and
# analytics.jsonl. One line per failure with its output, then a summary; exits 1 on any failure.
# Usage: tests/web/run-scripts.sh [-j JOBS] [--node-build DIR] [--native BINARY | --no-compare]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

jobs=$(nproc)
node_js=build/web-node/pendulum-rush.js
native=build/release/pendulum-rush
compare=1
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --node-build) node_js=$2/pendulum-rush.js; shift 2 ;;
    --native) native=$2; shift 2 ;;
    --no-compare) compare=0; shift ;;
    *) echo "run-scripts: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case $jobs in '' | *[!0-9]* | 0) echo "run-scripts: -j takes a whole number from 1 up" >&2; exit 2 ;; esac
[ -f "$node_js" ] || { echo "run-scripts: no $node_js: build it with tools/web-build.sh" >&2; exit 2; }
if [ $compare = 1 ] && [ ! -x "$native" ]; then
  echo "run-scripts: no native program at $native to compare with: build it, give --native BINARY or --no-compare" >&2
  exit 2
fi
node_js=$(realpath "$node_js")
[ $compare = 1 ] && native=$(realpath "$native")

work=$root/build/web-scripts
rm -rf "$work"
mkdir -p "$work"

# One script: the node run, then (when comparing) the native run on the same data folder path, so that any path in
# the output reads the same. Each run is left in $work/ID/{node,native}/ (out, err, rc and the data folder).
run_one() {
  local script=$1 rel id dir side
  rel=${script#"$root/tests/"}
  id=$(printf '%s' "$rel" | tr '/.' '__')
  dir=$work/$id
  mkdir -p "$dir"
  for side in node native; do
    [ $side = native ] && [ "$compare" = 0 ] && break
    mkdir -p "$dir/$side"
    local rc=0
    if [ $side = node ]; then
      (cd "$dir" && exec timeout 300 node --no-experimental-fetch "$node_js" --headless --script "$script" \
        --data-dir "$dir/data") >"$dir/$side/out" 2>"$dir/$side/err" || rc=$?
    else
      (cd "$dir" && exec timeout 300 "$native" --headless --script "$script" --data-dir "$dir/data") \
        >"$dir/$side/out" 2>"$dir/$side/err" || rc=$?
    fi
    echo $rc >"$dir/$side/rc"
    if [ -d "$dir/data" ]; then mv "$dir/data" "$dir/$side/data"; fi
  done
  echo "$rel" >"$dir/name"
}
export -f run_one
export root work node_js native compare

start=$(date +%s)
find "$root/tests" -name '*.script' -type f | sort | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
elapsed=$(($(date +%s) - start))

# Indents a file's lines under a failure line.
show() { sed 's/^/    /' "$1"; }
# Says how files A and B differ (either may be missing) and fails, or succeeds when they are the same.
same_files() { # script, what, A, B
  if [ -f "$3" ] && [ -f "$4" ]; then cmp -s "$3" "$4" && return 0; fi
  if [ ! -e "$3" ] && [ ! -e "$4" ]; then return 0; fi
  echo "DIFFERS $1: $2 (< node, > native)"
  diff <(cat "$3" 2>/dev/null) <(cat "$4" 2>/dev/null) | head -n 20 | sed 's/^/    /' || true
  return 1
}
passed=0 failed=0 differ=0
for dir in "$work"/*/; do
  name=$(cat "$dir/name")
  rc=$(cat "$dir/node/rc")
  if [ "$rc" != 0 ]; then
    failed=$((failed + 1))
    echo "FAIL $name: exit $rc under node"
    show "$dir/node/out"
    show "$dir/node/err"
    continue
  fi
  same=1
  if [ $compare = 1 ]; then
    same_files "$name" "exit status" "$dir/node/rc" "$dir/native/rc" || same=0
    same_files "$name" stdout "$dir/node/out" "$dir/native/out" || same=0
    # The log too, less the lines saying work runs on the main thread: the web build starts no threads.
    grep -v '^Cannot start a thread' "$dir/node/err" >"$dir/node/err-threadless" || true
    same_files "$name" "the log on stderr" "$dir/node/err-threadless" "$dir/native/err" || same=0
    for file in settings.json analytics.jsonl; do
      same_files "$name" "$file" "$dir/node/data/$file" "$dir/native/data/$file" || same=0
    done
  fi
  if [ $same = 1 ]; then passed=$((passed + 1)); else differ=$((differ + 1)); fi
done

summary="$((passed + failed + differ)) scripts under node in $elapsed s with $jobs jobs: $failed failed"
if [ $compare = 1 ]; then summary="$summary, $differ passed but left other output than the native program"; fi
echo "$summary"
echo "web-scripts: $passed passed, $((failed + differ)) failed"
[ $failed = 0 ] && [ $differ = 0 ]
