#!/usr/bin/env bash
# Kills the settings store's writer mid-flush again and again and checks every file it left (300 kills: CI's size).
# usage: tools/store-crash.sh [BUILD-FOLDER] [--kills N] [--seed S]; by hand: tools/store-crash.sh --kills 10000
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  build=$1
  shift
fi
echo "== Settings store under SIGKILL ($build)"
exec "$build/pr-store-crash" "$@"
