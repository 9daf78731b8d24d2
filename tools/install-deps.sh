#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test; does nothing when all are there.
set -euo pipefail

# The window front end: SDL2 (window, input, audio), OpenGL through Mesa (llvmpipe when there is no GPU), stb for
# images and fonts, DejaVu for the text (cut down at build time to what the game draws, by fonttools' pyftsubset),
# and Xvfb with xauth for the screenshot tests on machines without a screen.
# libcurl (OpenSSL flavour) carries the web requests; cpp-httplib is the web tests' loopback server; pugixml reads
# the XML of web feeds; iproute2 brings up the loopback device of the stuck-lookup test's private network.
# clang-format checks the formatting in CI; clang with its libFuzzer runtime builds the fuzz targets (tools/fuzz.sh).
# The web build (tools/web-build.sh): emscripten with node-acorn for its JS optimiser, dpkg-dev to unpack the pugixml
# source package it compiles (tools/web-deps.sh), and chromium for the browser tests.
packages=(cmake ninja-build g++ pkg-config googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core fonttools xvfb xauth xkb-data x11-xkb-utils
  libcurl4-openssl-dev libcpp-httplib-dev libpugixml-dev clang-format iproute2
  clang libclang-rt-14-dev
  emscripten node-acorn dpkg-dev chromium)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
