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
# A scenario with a "# sizes: WxH ..." line is taken at each size, its pictures named NAME-WxH.png.
for shots in tests/render/*.shots; do
  sizes=$(grep -m1 '^# sizes:' "$shots" | grep -oE '[0-9]+x[0-9]+' || true)
  for size in ${sizes:--}; do
    out=$(mktemp -d)
    sizing=()
    [ "$size" = "-" ] || sizing=(--size "$size")
    (cd "$out" && "$OLDPWD/tests/render/with-display.sh" "$OLDPWD/build/release/pendulum-rush" "${sizing[@]}" \
      --script "$OLDPWD/$shots" --data-dir "$out/data")
    for png in "$out"/*.png; do
      name=$(basename "$png")
      [ "$size" = "-" ] || name="${name%.png}-$size.png"
      cp "$png" "$refs/$name"
      echo "wrote $refs/$name"
    done
    rm -rf "$out"
  done
done
git status --short "$refs" || true
