# Registers a GoogleTest program in CTest twice over:
#   - as a few shards, labelled with the area and "shard": the program run
#     whole, each shard a share of its tests (gtest's own sharding, by the
#     order of registration), shuffled. A sanitizer test process spends
#     seconds loading the game before its first test, so the full run pays
#     that tens of times, not once per test. Each shard writes a gtest XML
#     report to tests/reports/ and, when a test fails, prints how to run that
#     test alone and the shard again in the same order (support/ShardReport).
#     GTEST_RANDOM_SEED in ctest's environment picks the order (tools/test.sh
#     draws one and prints it); without it each run draws its own.
#   - one entry per test named as the test ("Suite.name"), labelled "one"
#     only, for `ctest -R NAME`; the full run leaves them out (-LE '^one$').
#     They are listed when the program is built, so that no ctest run waits
#     on the listing of every program.
# A test that needs a process of its own goes into ALONE with its reason in
# tests/CMakeLists.txt: the shards leave it out and it runs as the entry
# <target>.alone.<test>, labelled with the area and "alone".
#
# A test that alone takes most of a shard's time goes into HEAVY: the shards
# leave it out and it runs as the entry <target>.heavy.<test>, labelled with
# the area and "heavy", so that ctest can start it early beside the others
# (tests/ctest-costs.txt) instead of holding one shard at the tail.
#
# LEAVE_OUT names tests (gtest patterns) the shards skip, for a program built
# of files another program runs whole too.
#
# velmora_add_test_shards(<target> LABEL <label> SOURCES <file>... [ALONE <test>...] [HEAVY <test>...]
#   [LEAVE_OUT <test>...])

set(VELMORA_SHARD_WEIGHT 45 CACHE STRING "Weight of the tests one ctest shard runs, about (a test weighs one, one against the stand-in server three)")
set(VELMORA_MAX_SHARDS 12 CACHE STRING "Most shards of one test program")

function(velmora_add_test_shards target)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;ALONE;HEAVY;LEAVE_OUT" ${ARGN})
  set(label "${ARG_LABEL}")

  # Listing a sanitizer-built program loads the whole game first: on a
  # loaded machine that takes far more than gtest's default of 5 s.
  gtest_discover_tests(${target}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 300
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300 LABELS one)

  # The shards' count comes from the test macros in the sources, read at
  # configure time (a parametrised test counts once): a test of a file that
  # talks to the stand-in server ("...Server...") weighs three, for the
  # server's start and the waits on its answers.
  set(weight 0)
  foreach(source IN LISTS ARG_SOURCES)
    file(STRINGS "${source}" macros REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH macros found)
    get_filename_component(file_name "${source}" NAME)
    if(file_name MATCHES "Server")
      math(EXPR found "${found} * 3")
    endif()
    math(EXPR weight "${weight} + ${found}")
  endforeach()
  math(EXPR shards "(${weight} + ${VELMORA_SHARD_WEIGHT} - 1) / ${VELMORA_SHARD_WEIGHT}")
  if(shards LESS 1)
    set(shards 1)
  elseif(shards GREATER VELMORA_MAX_SHARDS)
    set(shards ${VELMORA_MAX_SHARDS})
  endif()
  # ctest starts the heavier shards first.
  math(EXPR cost "${weight} / ${shards} + 1")

  set(filter)
  if(ARG_ALONE OR ARG_HEAVY OR ARG_LEAVE_OUT)
    set(left_out ${ARG_ALONE} ${ARG_HEAVY} ${ARG_LEAVE_OUT})
    list(JOIN left_out ":" joined)
    set(filter "--gtest_filter=-${joined}")
  endif()
  set(reports "${CMAKE_CURRENT_BINARY_DIR}/reports")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name "${target}.shard${number}of${shards}")
    add_test(NAME ${name} COMMAND ${target} ${filter} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES
      LABELS "${label};shard"
      TIMEOUT 900
      COST ${cost}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};GTEST_SHUFFLE=1;GTEST_OUTPUT=xml:${reports}/${name}.xml;VELMORA_CTEST_SHARD=${name}")
  endforeach()

  foreach(kind IN ITEMS alone heavy)
    string(TOUPPER "${kind}" list)
    foreach(test IN LISTS ARG_${list})
      set(name "${target}.${kind}.${test}")
      add_test(NAME ${name} COMMAND ${target} "--gtest_filter=${test}" WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
      set_tests_properties(${name} PROPERTIES LABELS "${label};${kind}" TIMEOUT 300
        ENVIRONMENT "GTEST_OUTPUT=xml:${reports}/${name}.xml")
    endforeach()
  endforeach()
endfunction()
