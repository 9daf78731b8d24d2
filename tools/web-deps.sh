#!/usr/bin/env bash
# Builds the web build's one library Debian has no WebAssembly form of: pugixml, from its Debian source package,
# compiled with em++ into build/web-deps/ (lib/libpugixml.a, include/). Does nothing when that is already there.
# Usage: tools/web-deps.sh [OPT_FLAG] (default -Oz, the level the web build uses).
set -euo pipefail
cd "$(dirname "$0")/.."
opt=${1:-"-Oz"}
deps=build/web-deps
lib=$deps/lib/libpugixml.a
stamp=$deps/lib/libpugixml.flags
flags="$opt -fwasm-exceptions"
if [ -f "$lib" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$flags" ]; then exit 0; fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get source needs the source indexes: a deb-src twin of the system's Debian entry, in a file of its own.
srcList=/etc/apt/sources.list.d/debian-src.sources
if ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src " /etc/apt/sources.list; then
  echo "web-deps: adding $srcList (source packages of the same Debian archive)"
  grep -v '^#' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
    $sudo tee "$srcList" >/dev/null
  $sudo apt-get update -qq
fi
if ! apt-cache showsrc pugixml 2>/dev/null | grep -q '^Package: pugixml'; then
  echo "web-deps: reading the source package lists"
  $sudo apt-get update -qq
fi

mkdir -p "$deps"
src=$(find "$deps" -maxdepth 1 -type d -name 'pugixml-*' | head -n 1)
if [ -z "$src" ]; then
  echo "web-deps: fetching the pugixml source package into $deps"
  (cd "$deps" && apt-get source -qq pugixml)
  src=$(find "$deps" -maxdepth 1 -type d -name 'pugixml-*' | head -n 1)
fi
[ -f "$src/src/pugixml.cpp" ] || { echo "web-deps: no src/pugixml.cpp in '$src'" >&2; exit 1; }

echo "web-deps: building $lib from $src with em++ $flags"
mkdir -p "$deps/lib" "$deps/include"
em++ -std=c++20 $flags -c "$src/src/pugixml.cpp" -o "$deps/lib/pugixml.o"
rm -f "$lib"
emar rcs "$lib" "$deps/lib/pugixml.o"
cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$deps/include/"
echo "$flags" >"$stamp"
