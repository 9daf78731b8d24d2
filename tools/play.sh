#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPR_BUILD_TESTS=OFF -DPR_BUILD_BENCH=OFF >/dev/null
ninja -C build/release pendulum-rush
exec build/release/pendulum-rush "$@"
