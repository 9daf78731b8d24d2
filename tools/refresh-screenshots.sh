#!/usr/bin/env bash
# Rebuilds the game and writes new reference pictures for the screenshot scenarios (tests/render/*.shots) into
# tests/render/reference/. Look at every changed picture before committing it: a reference is what "right" means.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPR_BUILD_TESTS=ON >/dev/null
ninja -C build/release pendulum-rush
refs=tests/render/reference
mkdir -p "$refs"
for shots in tests/render/*.shots; do
  out=$(mktemp -d)
  (cd "$out" && "$OLDPWD/tests/render/with-display.sh" "$OLDPWD/build/release/pendulum-rush" --script "$OLDPWD/$shots" \
    --data-dir "$out/data")
  for png in "$out"/*.png; do
    cp "$png" "$refs/"
    echo "wrote $refs/$(basename "$png")"
  done
  rm -rf "$out"
done
git status --short "$refs" || true
