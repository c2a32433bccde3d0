#!/usr/bin/env bash
# Writes ctest's table of entry times (the format of its
# Testing/Temporary/CTestCostData.txt) from the output of a full ctest run,
# so that a fresh build starts its longest entries first:
#   tools/ctest-costs.sh build/test/ctest-main.log (kept by tools/test.sh) > tests/ctest-costs.txt
set -euo pipefail
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*Passed *\([0-9.]*\) sec$/\1 1 \2/p' "$@" | sort
echo ---
