#!/usr/bin/env bash
# Builds everything from scratch with the sanitizers and warnings as errors in
# build/test, then runs every test. Beside that run, at a lower priority (the
# test step leaves cores idle while its entries wait on the stand-in server),
# it builds the threaded tests (HTTP client, downloader, Socket.IO client, the
# socket classes, audio) with ThreadSanitizer in build/tsan and runs them
# again there; their output follows the main run's. Set
# VELMORA_KEEP_BUILD=1 to reuse the previous build directories while
# iterating, VELMORA_SKIP_TSAN=1 to leave out the second run.
#
# The test programs run whole in shards, each shuffled (tests/CMakeLists.txt):
# the order's seed is printed first; VELMORA_TEST_SEED=N runs the same orders
# again. At the end the time of each step and the ten slowest ctest entries
# are printed, whether the run passed or not.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/test"
tsan="$root/build/tsan"
jobs=$(nproc)
logs=$(mktemp -d)

steps=()
step_started=0
begin_step() {
  step_name=$1
  step_started=$(date +%s)
}
end_step() {
  steps+=("$(printf '%-18s %5d s' "$step_name" $(($(date +%s) - step_started)))")
  step_name=""
}
# The ctest entries of a log with their times, slowest first.
slowest() {
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$@" | sort -rn | head -10
}
summary() {
  local status=$?
  trap - EXIT
  if [[ -n "${step_name:-}" ]]; then
    end_step
    steps[-1]+=" (failed)"
  fi
  if [[ -n "${tsan_pid:-}" ]] && kill -0 "$tsan_pid" 2>/dev/null; then
    kill -- -"$tsan_pid" 2>/dev/null || kill "$tsan_pid" 2>/dev/null || true
    wait "$tsan_pid" 2>/dev/null || true
  fi
  echo
  echo "test.sh: steps ($jobs jobs, seed $seed):"
  printf '  %s\n' "${steps[@]}"
  if [[ -s "$logs/tsan-steps" ]]; then
    sed 's/^/  /' "$logs/tsan-steps"
  fi
  # What the builds take of the disk (the sanitizer build is the largest).
  local dirs=()
  for dir in "$build" "${tsan:-}"; do
    [[ -n "$dir" && -d "$dir" ]] && dirs+=("$dir")
  done
  if ((${#dirs[@]})); then
    echo "test.sh: disk: $(du -sh "${dirs[@]}" 2>/dev/null | awk '{printf "%s%s %s", sep, $2, $1; sep=", "}')"
  fi
  if compgen -G "$logs/ctest-*.log" >/dev/null; then
    echo "test.sh: the ten slowest ctest entries (seconds):"
    slowest "$logs"/ctest-*.log | while read -r seconds name; do printf '  %8s  %s\n' "$seconds" "$name"; done
  fi
  rm -rf "$logs"
  exit "$status"
}
# One seed's orders, run whole, unless asked: a fresh seed at every run would
# fail a landing at random on a leak not found yet (tools/stress-tests.sh
# draws fresh ones to find them). VELMORA_TEST_SEED=random draws one here too.
seed="${VELMORA_TEST_SEED:-14948}"
if [[ "$seed" == random ]]; then
  seed=$((RANDOM % 99999 + 1))
fi
trap summary EXIT
echo "test.sh: the shards run shuffled with seed $seed (VELMORA_TEST_SEED=$seed repeats their orders)"
export GTEST_RANDOM_SEED="$seed"

begin_step dependencies
"$root/tools/install-deps.sh"
"$root/tools/node-deps.sh"
end_step

begin_step configure
if [[ "${VELMORA_KEEP_BUILD:-0}" != 1 ]]; then
  rm -rf "$build"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORA_SANITIZE=ON -DVELMORA_WERROR=ON -DVELMORA_BUILD_BENCH=ON >/dev/null
end_step

begin_step build
cmake --build "$build"
end_step

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The per-test entries ("one") are for running a test alone: the shards run them all.
# ctest starts the longest entries first by the times it kept of earlier runs;
# a fresh build starts from the times measured into tests/ctest-costs.txt.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [[ ! -s "$costs" && -f "$root/tests/ctest-costs.txt" ]]; then
  mkdir -p "$(dirname "$costs")"
  cp "$root/tests/ctest-costs.txt" "$costs"
fi
# The thread sanitizer cannot share a build with the address sanitizer, so
# the threaded test programs get a build of their own. Its steps time
# themselves into tsan-steps; "tsan tests" there is the threaded run alone.
tsan_part() {
  local started
  tsan_step() { printf '%-18s %5d s%s\n' "$1" $(($(date +%s) - started)) "${2:-}" >>"$logs/tsan-steps"; }
  started=$(date +%s)
  if [[ "${VELMORA_KEEP_BUILD:-0}" != 1 ]]; then
    rm -rf "$tsan"
  fi
  # Without precompiled headers: at its -O1 g++ 12 takes the standard
  # headers' string copies for out-of-bounds writes (-Warray-bounds) once
  # they come in through the precompiled header instead of as system headers.
  cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELMORA_TSAN=ON -DVELMORA_WERROR=ON -DVELMORA_BUILD_BENCH=OFF -DVELMORA_PCH=OFF >/dev/null || { tsan_step "tsan configure" " (failed)"; return 1; }
  tsan_step "tsan configure"
  started=$(date +%s)
  # Half the jobs: it only needs the cores the tests leave idle, and each
  # compile holds memory beside the sanitizer test processes.
  cmake --build "$tsan" -j "$(((jobs + 1) / 2))" --target test_platform_net test_platform_device test_platform_engine_threads test_core_threads \
    || { tsan_step "tsan build" " (failed)"; return 1; }
  tsan_step "tsan build"
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan-suppressions.txt}"
  started=$(date +%s)
  (
    cd "$tsan"
    ctest --output-on-failure --no-tests=error -j "$jobs" -LE '^one$' \
      -L '^(platform_net|platform_device|platform_engine_threads|core_threads)$'
  ) >"$logs/ctest-tsan.log" 2>&1 || { tsan_step "tsan tests" " (failed)"; return 1; }
  tsan_step "tsan tests"
}
tsan_pid=""
if [[ "${VELMORA_SKIP_TSAN:-0}" != 1 ]]; then
  # Its own process group, so a failed main run can stop the whole of it.
  set -m
  (
    renice -n 10 -p "$BASHPID" >/dev/null
    tsan_part
  ) >"$logs/tsan-build.log" 2>&1 &
  tsan_pid=$!
  set +m
fi

begin_step tests
(cd "$build" && ctest --output-on-failure --no-tests=error -j "$jobs" -LE '^(one|long)$') | tee "$logs/ctest-main.log" "$build/ctest-main.log"
end_step

if [[ -z "$tsan_pid" ]]; then
  exit 0
fi
begin_step "tsan (waited)"
tsan_status=0
wait "$tsan_pid" || tsan_status=$?
tsan_pid=""
end_step
echo "test.sh: the thread-sanitizer build and run (beside the tests):"
tail -n 20 "$logs/tsan-build.log"
if [[ -f "$logs/ctest-tsan.log" ]]; then
  cat "$logs/ctest-tsan.log"
fi
if [[ "$tsan_status" != 0 ]]; then
  echo "test.sh: the thread-sanitizer part failed (its build's whole output: above, the last lines)"
  exit "$tsan_status"
fi
