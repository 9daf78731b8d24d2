#!/usr/bin/env bash
# Builds the WebAssembly game: the browser's bundle into build/web/ (index.html, script, wasm, packed assets and font,
# and the manifest, service worker and icons from web/ when they exist) and the node program that runs the session
# scripts into build/web-node/; then prints every file's size, raw and gzipped.
# Usage: tools/web-build.sh [-j JOBS]   (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
case ${1:-} in
  -j) jobs=$2 ;;
  -j*) jobs=${1#-j} ;;
  "") ;;
  *) echo "web-build: unknown argument '$1'" >&2; exit 2 ;;
esac

tools/install-deps.sh
tools/web-deps.sh
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/web-cmake -j "$jobs"

out=build/web-cmake
rm -rf build/web build/web-node
mkdir -p build/web-node
cp "$out/node/pendulum-rush.js" "$out/node/pendulum-rush.wasm" build/web-node/
if [ -f "$out/pendulum-rush.html" ]; then
  mkdir -p build/web
  cp "$out/pendulum-rush.html" build/web/index.html
  cp "$out/pendulum-rush.js" "$out/pendulum-rush.wasm" "$out/pendulum-rush.data" build/web/
  # The page's other files: everything in web/ but the shell and the start-up script, which are built in.
  (cd web && find . -type f ! -name index.html ! -name pre.js -print0 | xargs -0 -r cp --parents -t ../build/web)
  # A file naming @BUNDLE_STAMP@ (the service worker's cache) gets the bundle's fingerprint, so that a new build
  # replaces what browsers keep.
  stamp=$(find build/web web -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-16)
  grep -rlZ '@BUNDLE_STAMP@' build/web | xargs -0 -r sed -i "s/@BUNDLE_STAMP@/$stamp/g" || true
else
  echo "web-build: no browser program yet (it waits for app/web/main.cpp, web/index.html and web/pre.js)"
fi

# Sizes: each file raw and gzipped (-9, as a server would send it), and the page's total.
sizes() { # folder
  local total=0 gz=0 f raw z
  for f in $(cd "$1" && find . -type f | sort); do
    raw=$(stat -c %s "$1/$f")
    z=$(gzip -9 -c "$1/$f" | wc -c)
    total=$((total + raw)) gz=$((gz + z))
    printf '  %-40s %10d B  %10d B gzipped\n' "${f#./}" "$raw" "$z"
  done
  printf '  %-40s %10d B  %10d B gzipped\n' "(all of $1)" "$total" "$gz"
}
[ -d build/web ] && { echo "build/web/:"; sizes build/web; }
echo "build/web-node/:"
sizes build/web-node
