#!/usr/bin/env bash
# Builds everything from scratch with the sanitizers and warnings as errors in
# build/test, then runs every test. Then builds the threaded tests (HTTP
# client, downloader, Socket.IO client, the socket classes, audio) with
# ThreadSanitizer in build/tsan and runs them again there. Set
# VELMORA_KEEP_BUILD=1 to reuse the previous build directories while
# iterating, VELMORA_SKIP_TSAN=1 to leave out the second run.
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

if [[ "${VELMORA_SKIP_TSAN:-0}" == 1 ]]; then
  exit 0
fi
# The thread sanitizer cannot share a build with the address sanitizer, so
# the threaded test programs get a build of their own.
tsan="$root/build/tsan"
if [[ "${VELMORA_KEEP_BUILD:-0}" != 1 ]]; then
  rm -rf "$tsan"
fi
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORA_TSAN=ON -DVELMORA_WERROR=ON -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$tsan" --target test_platform_net test_platform_device test_platform_engine test_core
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan-suppressions.txt}"
cd "$tsan"
ctest --output-on-failure --no-tests=error -j "$jobs" -L '^platform_(net|device)$'
ctest --output-on-failure --no-tests=error -j "$jobs" -L '^platform_engine$' -R '^TextureCache'
ctest --output-on-failure --no-tests=error -j "$jobs" -L '^core$' \
  -R '^(Socket|SoundManager|TouchSe|Audio|Connect)'
