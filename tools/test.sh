#!/usr/bin/env bash
# Builds everything from scratch with the sanitizers and warnings as errors in
# build/test, then runs every test. Set VELMORA_KEEP_BUILD=1 to reuse the
# previous build directory while iterating.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/test"

"$root/tools/install-deps.sh"
"$root/tools/node-deps.sh"

if [[ "${VELMORA_KEEP_BUILD:-0}" != 1 ]]; then
  rm -rf "$build"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORA_SANITIZE=ON -DVELMORA_WERROR=ON -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs=$(nproc)
cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs"
