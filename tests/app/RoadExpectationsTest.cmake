# The road expectations reader against a small file: plain lines, a "then"
# chain, a "never" line with its own chain, comments and blank lines, "\n"
# and "\\n",
# and the place of each pattern. Run as cmake -DWORK_DIR=<dir> -P.
include("${CMAKE_CURRENT_LIST_DIR}/RoadExpectations.cmake")
set(file "${WORK_DIR}/sample.expect")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${file}" "# a comment\n\\[host\\] one\\n\n\n  then two [^x]\nthen three\nnever four\nthen five\nsix\\\\n[ ]\n")
read_road_expectations("${file}" expect expect_where forbid forbid_where)
set(then "${ROAD_EXPECTATION_THEN}")
set(wanted_expect "\\[host\\] one\n${then}two [^x]${then}three" "six\\\\n[ ]")
set(wanted_forbid "four${then}five")
foreach(pair "expect;wanted_expect" "forbid;wanted_forbid")
  list(GET pair 0 got_name)
  list(GET pair 1 wanted_name)
  if(NOT "${${got_name}}" STREQUAL "${${wanted_name}}")
    message(FATAL_ERROR "${got_name}: got [${${got_name}}], wanted [${${wanted_name}}]")
  endif()
endforeach()
if(NOT "${expect_where}" STREQUAL "${file}:2,4,5;${file}:8" OR NOT "${forbid_where}" STREQUAL "${file}:6,7")
  message(FATAL_ERROR "places: [${expect_where}] [${forbid_where}]")
endif()
# A "then" with nothing before it is refused.
file(WRITE "${file}" "then alone\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DFILE=${file} -DMODULE=${CMAKE_CURRENT_LIST_DIR}/RoadExpectations.cmake
  -P "${CMAKE_CURRENT_LIST_DIR}/RoadExpectationsRead.cmake" RESULT_VARIABLE status ERROR_VARIABLE error)
if(status EQUAL 0 OR NOT error MATCHES "sample.expect:1:[ \n]+\"then\"[ \n]+continues[ \n]+no[ \n]+expectation")
  message(FATAL_ERROR "a lone then was taken: ${status} ${error}")
endif()
message("road expectations read as written")
