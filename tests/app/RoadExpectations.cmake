# A road's expectations, one a line, in the file beside its script
# (tests/app/roads/<road>.expect):
#   PATTERN          the host's output must match this regular expression
#   then PATTERN     ... and, later in the output, this one (continues the
#                    line above it into one expectation)
#   never PATTERN    the output must not match this (a "then" line may
#                    continue it too)
#   # ...            a comment; blank lines are skipped
# "\n" in a pattern stands for a line break ("\\n" is still a backslash
# and an n); spaces at a pattern's ends are written "[ ]". read_road_expectations sets
# EXPECT_OUT and FORBID_OUT to the patterns and EXPECT_WHERE_OUT and
# FORBID_WHERE_OUT to "file:line" of each, in the same order, so that a
# failure names the line that failed.

# What "then" puts between two patterns: the rest of the line, any lines,
# and the start of a later line.
set(ROAD_EXPECTATION_THEN "[^\n]*\n([^\n]*\n)*[^\n]*")

function(read_road_expectations file EXPECT_OUT EXPECT_WHERE_OUT FORBID_OUT FORBID_WHERE_OUT)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no road expectations at ${file}")
  endif()
  file(READ "${file}" content)
  set(expect)
  set(expect_where)
  set(forbid)
  set(forbid_where)
  set(current "")
  set(current_where "")
  set(current_kind "")
  set(number 0)
  string(ASCII 1 backslashes)
  # Line by line without CMake's list splitting: a pattern may hold ";" or
  # an unbalanced "[".
  while(NOT content STREQUAL "")
    string(FIND "${content}" "\n" end)
    if(end EQUAL -1)
      set(line "${content}")
      set(content "")
    else()
      string(SUBSTRING "${content}" 0 ${end} line)
      math(EXPR rest "${end} + 1")
      string(SUBSTRING "${content}" ${rest} -1 content)
    endif()
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "" OR stripped MATCHES "^#")
      continue()
    endif()
    # "\n" is a line break, but "\\n" stays a backslash and an n.
    string(REPLACE "\\\\" "${backslashes}" stripped "${stripped}")
    string(REPLACE "\\n" "\n" stripped "${stripped}")
    string(REPLACE "${backslashes}" "\\\\" stripped "${stripped}")
    if(stripped MATCHES ";")
      message(FATAL_ERROR "${file}:${number}: a pattern cannot hold \";\"")
    endif()
    if(stripped MATCHES "^then ")
      if(current STREQUAL "")
        message(FATAL_ERROR "${file}:${number}: \"then\" continues no expectation")
      endif()
      string(SUBSTRING "${stripped}" 5 -1 pattern)
      string(APPEND current "${ROAD_EXPECTATION_THEN}${pattern}")
      string(APPEND current_where ",${number}")
      continue()
    endif()
    if(NOT current STREQUAL "")
      list(APPEND ${current_kind} "${current}")
      list(APPEND ${current_kind}_where "${current_where}")
    endif()
    set(current_where "${file}:${number}")
    if(stripped MATCHES "^never ")
      string(SUBSTRING "${stripped}" 6 -1 current)
      set(current_kind forbid)
    else()
      set(current "${stripped}")
      set(current_kind expect)
    endif()
  endwhile()
  if(NOT current STREQUAL "")
    list(APPEND ${current_kind} "${current}")
    list(APPEND ${current_kind}_where "${current_where}")
  endif()
  set(${EXPECT_OUT} "${expect}" PARENT_SCOPE)
  set(${EXPECT_WHERE_OUT} "${expect_where}" PARENT_SCOPE)
  set(${FORBID_OUT} "${forbid}" PARENT_SCOPE)
  set(${FORBID_WHERE_OUT} "${forbid_where}" PARENT_SCOPE)
endfunction()
