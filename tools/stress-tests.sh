#!/usr/bin/env bash
# Runs the tests that talk to the stand-in server, the road tests and the
# threaded tests over and over while the machine is loaded, and reports every
# test that failed in any round with its output. A test that fails here fails
# some day in CI: mend its cause. Not part of CI (it takes the whole machine).
#
# Each round runs, at the same time:
#   - ctest over the chosen tests, one process per test, in a random order,
#     with twice as many parallel jobs as the machine has cores;
#   - every test program that holds chosen tests, whole (its chosen suites in
#     one process), shuffled with a fresh seed, so that a test that leans on
#     another test of its process, or on the order, shows; a few programs at
#     a time (--whole-jobs).
# The rounds use the test programs of the build as they are (see --build).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
  cat <<EOF
usage: tools/stress-tests.sh [options]
  --build-dir=DIR   the configured build to test (default build/test; configure it as
                    tools/test.sh does)
  --build           build every test program and the host in it first (default: use
                    the programs already built; tests of programs not built are left out)
  --rounds=N        rounds to run (default 3)
  --jobs=N          parallel ctest jobs (default twice the cores, $((2 * $(nproc))), or fewer when
                    memory is short: $default_jobs here)
  --regex=RE        the ctest tests to run (default: the server, road and threaded
                    suites: $default_regex)
  --exclude=RE      ctest tests to leave out
  --no-whole        leave out the shuffled runs of the whole programs
  --whole-jobs=N    whole programs running at once (default 4: each sanitizer test
                    process holds some hundreds of megabytes of its own)
  --log-dir=DIR     where each round's logs go (default BUILD/stress)
Exits non-zero when any test failed in any round.
EOF
}

default_regex='Server|Road|^host\.|^(Socket|Sio|Http|Downloader|Audio|Sound|TouchSe|Connect|Billing)[A-Za-z]*\.'
# Twice the cores loads the machine as a busy CI runner would; but a road holds
# about 1.5 GB (a sanitizer host and its stand-in), and a machine that swaps
# only shows that it swaps: no more jobs than memory holds at 1.2 GB a job.
memory_jobs=$(awk '/^MemAvailable:/ {print int($2 / (1200 * 1024))}' /proc/meminfo)
default_jobs=$((2 * $(nproc)))
((memory_jobs >= 1 && memory_jobs < default_jobs)) && default_jobs=$memory_jobs
build="$root/build/test"
do_build=0
rounds=3
jobs=$default_jobs
regex="$default_regex"
exclude=""
whole=1
whole_jobs=4
log_dir=""
for argument in "$@"; do
  case "$argument" in
    --build-dir=*) build=$(realpath -m "${argument#*=}") ;;
    --build) do_build=1 ;;
    --rounds=*) rounds="${argument#*=}" ;;
    --jobs=*) jobs="${argument#*=}" ;;
    --regex=*) regex="${argument#*=}" ;;
    --exclude=*) exclude="${argument#*=}" ;;
    --no-whole) whole=0 ;;
    --whole-jobs=*) whole_jobs="${argument#*=}" ;;
    --log-dir=*) log_dir=$(realpath -m "${argument#*=}") ;;
    -h | --help) usage; exit 0 ;;
    *) echo "stress-tests: unknown argument $argument" >&2; usage >&2; exit 2 ;;
  esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ && "$jobs" =~ ^[1-9][0-9]*$ && "$whole_jobs" =~ ^[1-9][0-9]*$ ]] || { echo "stress-tests: --rounds, --jobs and --whole-jobs take a positive number" >&2; exit 2; }
[[ -f "$build/CTestTestfile.cmake" ]] || { echo "stress-tests: $build is no configured build (see tools/test.sh)" >&2; exit 2; }
log_dir="${log_dir:-$build/stress}"

if [[ "$do_build" == 1 ]]; then
  targets=$(ninja -C "$build" -t targets all | sed -n 's/^\(tests\/\)\{0,1\}\(test_[a-z_]*\|velmora_host\): .*/\2/p' | sort -u)
  # shellcheck disable=SC2086
  cmake --build "$build" --target $targets
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The tests' own entries (named as the tests), not the shards that run them
# whole: the shuffled whole runs below stand for those.
ctest_selection=(-R "$regex" -LE '^shard$')
[[ -n "$exclude" ]] && ctest_selection+=(-E "$exclude")

# Per test program, the gtest filter of its chosen suites ("Suite.*:Other.*").
whole_programs() {
  ctest --test-dir "$build" -N "${ctest_selection[@]}" --show-only=json-v1 2>/dev/null | python3 -c '
import json, sys
programs = {}
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    filters = [a[len("--gtest_filter="):] for a in command if a.startswith("--gtest_filter=")]
    if not filters:
        continue
    suite = filters[0].rsplit(".", 1)[0] if "." in filters[0] else filters[0]
    programs.setdefault(command[0], set()).add(suite + ".*")
for program, suites in sorted(programs.items()):
    print(program, ":".join(sorted(suites)))
'
}

# The names of the failed tests in a ctest log, one a line.
ctest_failures() {
  sed -n '/The following tests FAILED:/,$p' "$1" | sed -n 's/^[[:space:]]*[0-9]\{1,\} - \([^ ]*\) .*/\1/p'
}

count=$(ctest --test-dir "$build" -N "${ctest_selection[@]}" 2>/dev/null | sed -n 's/^Total Tests: //p')
[[ "${count:-0}" -gt 0 ]] || { echo "stress-tests: no test matches (are the test programs built?)" >&2; exit 2; }
echo "stress-tests: $rounds rounds of $count tests, $jobs jobs, logs in $log_dir"
rm -rf "$log_dir"
mkdir -p "$log_dir"
failed_total=0
summary="$log_dir/failures.txt"
: >"$summary"

for round in $(seq 1 "$rounds"); do
  round_dir="$log_dir/round-$round"
  mkdir -p "$round_dir"
  seed=$((RANDOM % 99999 + 1))
  started=$(date +%s)
  whole_launcher=""
  if [[ "$whole" == 1 ]]; then
    # A few at a time beside ctest: all of them at once would take more
    # memory than the machine has.
    mapfile -t whole_list < <(whole_programs)
    (
      set +e
      running=0
      for line in "${whole_list[@]}"; do
        read -r program filter <<<"$line"
        [[ -x "$program" ]] || continue
        name=$(basename "$program")
        if ((running >= whole_jobs)); then
          wait -n
          running=$((running - 1))
        fi
        (
          cd "$build/tests" || exit
          "$program" --gtest_shuffle --gtest_random_seed="$seed" "--gtest_filter=$filter" >"$round_dir/whole-$name.log" 2>&1
          echo $? >"$round_dir/whole-$name.rc"
        ) &
        running=$((running + 1))
      done
      wait
    ) &
    whole_launcher=$!
  fi
  GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed" ctest --test-dir "$build" "${ctest_selection[@]}" -j "$jobs" \
    --schedule-random --output-on-failure --no-tests=error >"$round_dir/ctest.log" 2>&1 || true
  if [[ -n "$whole_launcher" ]]; then
    wait "$whole_launcher" || true
  fi

  round_failures=0
  while read -r test; do
    [[ -n "$test" ]] || continue
    round_failures=$((round_failures + 1))
    echo "round $round: $test (ctest, seed $seed): $round_dir/ctest.log" >>"$summary"
    echo "===== round $round, ctest: $test" >>"$log_dir/failed-output.txt"
    # ctest prints a failed test's output after its result line.
    awk -v name="$test" '
      index($0, " " name " ") && /Test *#/ { on = 1 }
      on && /Test *#/ && !index($0, " " name " ") { on = 0 }
      on { print }' "$round_dir/ctest.log" >>"$log_dir/failed-output.txt"
  done < <(ctest_failures "$round_dir/ctest.log")
  for log in "$round_dir"/whole-*.log; do
    [[ -e "$log" ]] || continue
    rc_file="${log%.log}.rc"
    status=$(cat "$rc_file" 2>/dev/null || echo none)
    [[ "$status" == 0 ]] && continue
    name=$(basename "${log%.log}")
    tests=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\)\(,.*\| (.*\)\{0,1\}$/\1/p' "$log" | sort -u)
    [[ -n "$tests" ]] || tests="(the program ended with status $status before its summary)"
    while read -r test; do
      round_failures=$((round_failures + 1))
      echo "round $round: $test (${name#whole-} whole, shuffled, seed $seed): $log" >>"$summary"
    done <<<"$tests"
    { echo "===== round $round, ${name#whole-} whole, shuffled with seed $seed"; cat "$log"; } >>"$log_dir/failed-output.txt"
  done
  failed_total=$((failed_total + round_failures))
  echo "stress-tests: round $round: $round_failures failed ($(($(date +%s) - started)) s, seed $seed)"
done

if [[ "$failed_total" -gt 0 ]]; then
  echo "stress-tests: failures (output in $log_dir/failed-output.txt):"
  cat "$summary"
  exit 1
fi
echo "stress-tests: every test passed every round"
