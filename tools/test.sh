#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: Release and ASan+UBSan, the unit tests under TSan, the
# WebAssembly build under node and in headless Chromium, a soak, and the fuzz targets of the readers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc)
configure() { # folder, extra cmake flags...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

configure build/release -DCMAKE_BUILD_TYPE=Release -DPR_BUILD_TESTS=ON -DPR_BUILD_BENCH=ON
# The sanitizer builds optimise lightly and keep line tables only: half the compile time, the same findings.
sanitized="-O1 -g1 -DNDEBUG"
configure build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$sanitized" \
  -DPR_SANITIZE=address -DPR_BUILD_TESTS=ON -DPR_BUILD_BENCH=OFF
configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$sanitized" \
  -DPR_SANITIZE=thread -DPR_BUILD_TESTS=ON -DPR_BUILD_BENCH=OFF

ninja -C build/release -j "$jobs"
ninja -C build/asan -j "$jobs"
ninja -C build/tsan -j "$jobs" pr_tests

status=0
echo "== Unit tests under ThreadSanitizer (the threaded code is in the queue, the log, the store, the web and the ad sandbox tests)"
TSAN_OPTIONS="halt_on_error=1" build/tsan/tests/pr_tests --gtest_brief=1 || status=1

echo "== All tests, ASan+UBSan build"
ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
  ctest --test-dir build/asan -j "$jobs" --output-on-failure || status=1

tools/store-crash.sh build/release || status=1

echo "== All tests, Release build"
ctest --test-dir build/release -j "$jobs" --output-on-failure || status=1

# The WebAssembly build: every session script under node (compared with the native program's output), then the game
# and its fetch transport in headless Chromium, served from 127.0.0.1.
echo "== Web build"
web_start=$SECONDS
if tools/web-build.sh -j "$jobs"; then
  echo "== Session scripts under node (WebAssembly)"
  tests/web/run-scripts.sh -j "$jobs" || status=1
  echo "== Browser tests (headless Chromium)"
  tests/web/run.sh || status=1
else
  status=1
fi
echo "web steps took $((SECONDS - web_start)) s"

echo "== Soak, 10 minutes of game time after an hour of warm-up: memory flat, files and threads not growing"
tools/soak.sh 10 60 || status=1

tools/fuzz.sh --jobs "$jobs" || status=1
exit $status
