#!/usr/bin/env bash
# Formats every C++ file of the project with the checked-in .clang-format; with --check it changes nothing and
# fails when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--check" ]; then
  git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
else
  git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format -i
fi
