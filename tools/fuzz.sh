#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer in build/fuzz (the main builds
# stay on g++), then fuzzes one target, or every target one after another,
# for SECONDS each (60 by default).
#
#   tools/fuzz.sh [TARGET|all] [SECONDS]
#
# Each target starts from its seeds in fuzz/corpus/TARGET and keeps what it
# learns in build/fuzz/corpus/TARGET; an input that crashes, hangs or leaks
# lands in build/fuzz/findings/ and ends the run with a failure. Copy such an
# input into fuzz/corpus/TARGET once its fault is mended: the test suite
# replays every corpus. VELMORA_FUZZ_JOBS=N fuzzes with N processes at once
# (libFuzzer's -fork); the machine is shared, so keep it small.
# Leaks are looked for when a run ends (and by the replay in the test suite);
# VELMORA_FUZZ_LEAKS=1 looks after every input whose allocations do not
# balance, which the game's caches and stores make most of them, at about a
# tenth of the speed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/fuzz"
target=${1:-all}
seconds=${2:-60}
jobs=${VELMORA_FUZZ_JOBS:-1}
leaks=${VELMORA_FUZZ_LEAKS:-0}

"$root/tools/install-deps.sh" --fuzz

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_C_FLAGS_DEBUG=-g -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target velmora_fuzz
program="$build/fuzz/velmora_fuzz"

targets=()
if [[ "$target" == all ]]; then
  for source in "$root"/fuzz/targets/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
else
  [[ -f "$root/fuzz/targets/$target.cpp" ]] || { echo "fuzz: no target $target (see fuzz/targets/)" >&2; exit 2; }
  targets=("$target")
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$root/fuzz/ubsan-suppressions.txt}"
mkdir -p "$build/findings" "$build/logs"
status=0
summary=()
for name in "${targets[@]}"; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  log="$build/logs/$name.log"
  fork=()
  ((jobs > 1)) && fork=(-fork="$jobs" -ignore_crashes=0)
  echo "fuzz: $name for ${seconds}s (log: $log)"
  if ! "$program" --target="$name" "$work" "$root/fuzz/corpus/$name" "${fork[@]}" \
      -max_total_time="$seconds" -detect_leaks="$leaks" -timeout=30 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name-" >"$log" 2>&1; then
    status=1
    echo "fuzz: $name found a fault; see $log and build/fuzz/findings/" >&2
  fi
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -1 || true)
  # With -fork the workers' sum is only in the progress lines.
  [[ -n "$runs" ]] || runs=$(grep -Eo '^#[0-9]+' "$log" | tr -d '#' | tail -1 || true)
  summary+=("$name ${runs:-?} inputs")
done
printf 'fuzz: %s\n' "${summary[@]}"
exit "$status"
