# Runs the desktop host against a fresh stand-in game server
# (tools/with-devserver.sh) on the application package for a few seconds,
# optionally with a script of input, and fails on any missing resource. Road
# tests call it as
#   cmake -DHOST=<velmora_host> -DWITH_SERVER=<tools/with-devserver.sh> -DWORK_DIR=<dir>
#         [-DSECONDS=5] [-DSCRIPT=<script>] [-DEXPECT=<regex;regex...>] [-DSEED_DIR=<dir>] [-DDUMP_TREE=ON]
#         [-DSERVER_LOG=ON] [-DLOBBY_RESIDENT=ON] [-DRESIDENT_REQUESTS=ON] [-DGUILD_RESIDENT=ON] [-DROOM_JOINER=ON] [-DROOM_HOST=ON] [-DOPEN_URL=<link>]
#         [-DOFFICIAL_POSTER=ON] [-DBATTLE_REPORT=ON] [-DGUARDIAN_BATTLE_MATE=ON] [-DRAID_HELPER=ON] [-DFORBID=<regex;regex...>]
#         [-DFIRST_SCRIPT=<script> -DFIRST_SECONDS=<n>] [-DPICTURES=ON] [-DREAL_TIME=ON] [-DFAULTS=<file>]
#         [-DSERVER_FLAGS=<flag;flag...>] [-DSCRIPT_SKIPS_TRANSFERS=ON] [-DSCOUT_INVESTOR=ON]
#         [-DSERVER_ASK=<path[?name=value&...];...>] [-DHOST_TIMEOUT=180] [-DBATTLE_LOG=ON]
#         [-DROAD_EXPECTATIONS=<tests/app/roads/ROAD.expect>] [-DNETWORK_FAULTS=<profile>]
#         -P HostRoadCheck.cmake
# The host runs in its fast mode (--fast): SECONDS and the script's times
# are game time, which runs ahead of the clock except while the game waits
# on the network; REAL_TIME=ON runs it on the wall clock instead.
# SCRIPT_SKIPS_TRANSFERS=ON leaves the frames that await an HTTP answer or a
# download out of the script's times, for a script whose taps must keep
# their place after long downloads.
# Each EXPECT pattern must match the host's output, in any order, and no
# FORBID pattern may. The files of SEED_DIR are copied into the fresh
# writable directory (a known player's preferences). SERVER_LOG appends what
# the server received ("[server] ..." lines) and LOBBY_RESIDENT puts a second
# client in the lobby room first (RESIDENT_REQUESTS prints the friend
# requests waiting on it at the end), GUILD_RESIDENT one in the guild of automatic
# approval, its room and its chat; ROOM_JOINER has a second client join any
# open main-quest room once the host has ended, ROOM_HOST has one make a
# main-quest room before, OFFICIAL_POSTER has one post its picture in the
# beginners' official chat first, RAID_HELPER has one ask for help in a raid
# battle room first (and count its players at the end), BATTLE_REPORT appends
# the battle results the server received and the standings they granted,
# GUARDIAN_BATTLE_MATE has a second client join the guardian battle matching
# room the host enters and leave after the battle's download
# (tests/app/road_companion.js), SCOUT_INVESTOR has the pair 7001's request
# member make its guardian scout depart twice first (and count its partner's
# unviewed results at the end), SERVER_ASK has the host's account ask the
# server each path once the host has ended and appends "[server] now PATH:
# ANSWER" (what the server holds after the road), and OPEN_URL opens the host
# through that link. PICTURES (on unless a road says OFF) has the host picture every screen it shows into
# WORK_DIR/pictures (one NN-SCENE.png per scene change), where the script's
# "shot NAME" pictures land too (NAME.png), each checked by the screen check
# and against what screen_truths.txt says the road's screens show. BATTLE_LOG has each battle write
# its log (WORK_DIR/battle.log), whose lines are matched as "[battle] LINE".
# FAULTS names a JSON file of the server's faults to start with
# (devserver/lib/faults.js), such as an answer that replaces an endpoint's;
# SERVER_FLAGS are more flags of the server, each one word
# ("--special-event=difficulty_multi").
# FIRST_SCRIPT runs the host once before, on the same writable directory and
# a server of its own, for what a device keeps from an earlier visit (the
# avatar's database after a login); only its failure is reported.
# HOST_TIMEOUT is the wall-clock limit of the host's run in seconds, for a
# road longer than the usual few minutes.
# NETWORK_FAULTS cuts the bad link the road runs behind (tools/netns-link.sh
# run) at the profile's moments (tests/app/network_faults.js), each logged
# as "[faults] cut N s during WHAT".
# What the host printed lands in WORK_DIR/road-output.txt and a failed
# check's reason in WORK_DIR/failure.txt; a run that did not pass leaves its
# folder to the road's next run, which first moves it to
# WORK_DIR/../failed-runs/ROAD/ (tests/app/keep_failed_run.js).
# The environment's VELMORA_ROAD_LOG_TOUCHES=1 has the host log the node
# that took each touch and how a script line names it (--log-touches), as
# tools/node-taps.py reads them.

foreach(var HOST WITH_SERVER WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT DEFINED SECONDS)
  set(SECONDS 5)
endif()
if(NOT DEFINED HOST_TIMEOUT)
  set(HOST_TIMEOUT 180)
endif()
# The roads' servers copy one set of keys, made by the first (beside the roads' folders).
set(keys_from --keys-from "${WORK_DIR}/../devserver-keys")
# A run that did not pass (a check failed, or the time-out killed it) leaves
# its marker: its folder, with what it printed (road-output.txt), moves aside
# to failed-runs/ beside the roads' folders before this run lays its own
# (tests/app/keep_failed_run.js keeps the last few).
set(unfinished "${WORK_DIR}/road-unfinished")
if(EXISTS "${unfinished}")
  execute_process(COMMAND node "${CMAKE_CURRENT_LIST_DIR}/keep_failed_run.js" "${WORK_DIR}"
    OUTPUT_VARIABLE kept OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE keep_status)
  if(NOT keep_status EQUAL 0)
    message(FATAL_ERROR "the last failed run's folder ${WORK_DIR} could not be kept: ${keep_status}")
  endif()
  message("the last run of this road failed: its folder is kept in ${kept}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}/writable")
file(MAKE_DIRECTORY "${WORK_DIR}")
# A failed check's reason goes into the folder too (failure.txt).
function(road_failed text)
  file(WRITE "${WORK_DIR}/failure.txt" "${text}\n")
  message(FATAL_ERROR "${text}\n(this run's folder ${WORK_DIR} moves to ${WORK_DIR}/../failed-runs/ when the road next runs)")
endfunction()
file(WRITE "${unfinished}" "a run of this road that did not pass: its next run moves this folder to ${WORK_DIR}/../failed-runs/\n")
if(DEFINED SEED_DIR)
  file(COPY "${SEED_DIR}/" DESTINATION "${WORK_DIR}/writable")
endif()

# A sanitizer host keeps 256 MB of freed blocks by default; a machine
# running many roads at once runs out of memory and, with no swap, stalls
# every process on it for minutes. The live roads' hosts keep 16 MB
# (tests/app/road_host.js): so does every road's. Options given win.
set(host_asan_options "quarantine_size_mb=16:thread_local_quarantine_size_kb=256")
if(DEFINED ENV{ASAN_OPTIONS} AND NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(ENV{ASAN_OPTIONS} "${host_asan_options}:$ENV{ASAN_OPTIONS}")
else()
  set(ENV{ASAN_OPTIONS} "${host_asan_options}")
endif()

set(pace)
if(NOT REAL_TIME)
  set(pace --fast)
endif()

if(DEFINED FIRST_SCRIPT)
  execute_process(
    COMMAND "${WITH_SERVER}" --state-dir "${WORK_DIR}/devserver-state-first" ${keys_from} --log "${WORK_DIR}/devserver-first.log"
      -- "${HOST}" --seconds=${FIRST_SECONDS} "--writable-dir=${WORK_DIR}/writable" "--script=${FIRST_SCRIPT}" ${pace}
    RESULT_VARIABLE first_status
    OUTPUT_VARIABLE first_out
    ERROR_VARIABLE first_err
    TIMEOUT 180)
  file(WRITE "${WORK_DIR}/first-output.txt" "${first_out}${first_err}")
  if(NOT first_status EQUAL 0)
    road_failed("the first run ended with ${first_status}: ${first_out}${first_err}")
  endif()
endif()

set(arguments --seconds=${SECONDS} "--writable-dir=${WORK_DIR}/writable" ${pace})
if(DEFINED SCRIPT)
  list(APPEND arguments "--script=${SCRIPT}")
endif()
if(SCRIPT_SKIPS_TRANSFERS)
  list(APPEND arguments --script-skips-transfers)
endif()
if(DUMP_TREE)
  list(APPEND arguments --dump-tree)
endif()
if("$ENV{VELMORA_ROAD_LOG_TOUCHES}" STREQUAL "1")
  list(APPEND arguments --log-touches)
endif()
if(DEFINED OPEN_URL)
  list(APPEND arguments "--open-url=${OPEN_URL}")
endif()
get_filename_component(road "${WORK_DIR}" NAME)
# Every road pictures its screens and checks them unless it says PICTURES=OFF.
if(NOT DEFINED PICTURES)
  set(PICTURES ON)
endif()
if(PICTURES)
  file(REMOVE_RECURSE "${WORK_DIR}/pictures")
  list(APPEND arguments "--screen-pictures=${WORK_DIR}/pictures" "--screen-check=${road}"
    "--screen-check-exceptions=${CMAKE_CURRENT_LIST_DIR}/screen_check_exceptions.txt"
    "--screen-truths=${CMAKE_CURRENT_LIST_DIR}/screen_truths.txt"
    "--screenshot-dir=${WORK_DIR}/pictures")
endif()
if(BATTLE_LOG)
  file(REMOVE "${WORK_DIR}/battle.log")
  list(APPEND arguments "--battle-log-file=${WORK_DIR}/battle.log")
endif()
set(companion)
if(SERVER_LOG)
  list(APPEND companion --server-log)
endif()
if(LOBBY_RESIDENT)
  list(APPEND companion --lobby-resident)
endif()
if(RESIDENT_REQUESTS)
  list(APPEND companion --resident-requests)
endif()
if(GUILD_RESIDENT)
  list(APPEND companion --guild-resident)
endif()
if(ROOM_JOINER)
  list(APPEND companion --room-joiner)
endif()
if(ROOM_HOST)
  list(APPEND companion --room-host)
endif()
if(RAID_HELPER)
  list(APPEND companion --raid-helper)
endif()
if(OFFICIAL_POSTER)
  list(APPEND companion --official-poster)
endif()
if(BATTLE_REPORT)
  list(APPEND companion --battle-report)
endif()
if(GUARDIAN_BATTLE_MATE)
  list(APPEND companion --guardian-battle-mate)
endif()
if(SCOUT_INVESTOR)
  list(APPEND companion --scout-investor)
endif()
foreach(ask IN LISTS SERVER_ASK)
  list(APPEND companion "--ask=${ask}")
endforeach()
set(command "${HOST}" ${arguments})
if(companion)
  set(command node "${CMAKE_CURRENT_LIST_DIR}/road_companion.js" ${companion} -- ${command})
endif()
if(DEFINED NETWORK_FAULTS)
  set(command node "${CMAKE_CURRENT_LIST_DIR}/network_faults.js" "--profile=${NETWORK_FAULTS}" -- ${command})
endif()
set(server_faults)
if(DEFINED FAULTS)
  set(server_faults --faults "${FAULTS}")
endif()
foreach(flag IN LISTS SERVER_FLAGS)
  list(APPEND server_faults --server-flag "${flag}")
endforeach()
# What the run prints lands in the folder as it is printed: a run that
# ctest's own time-out kills keeps what it showed up to the kill, rather
# than leaving the folder with the previous run's output.
file(REMOVE "${WORK_DIR}/road-output.txt" "${WORK_DIR}/road-stderr.txt")
execute_process(
  COMMAND "${WITH_SERVER}" --state-dir "${WORK_DIR}/devserver-state" ${keys_from} --log "${WORK_DIR}/devserver.log"
    ${server_faults} -- ${command}
  RESULT_VARIABLE status
  OUTPUT_FILE "${WORK_DIR}/road-output.txt"
  ERROR_FILE "${WORK_DIR}/road-stderr.txt"
  TIMEOUT ${HOST_TIMEOUT})
file(READ "${WORK_DIR}/road-output.txt" out)
file(READ "${WORK_DIR}/road-stderr.txt" err)
file(REMOVE "${WORK_DIR}/road-stderr.txt")
if(NOT err STREQUAL "")
  file(APPEND "${WORK_DIR}/road-output.txt" "\n[standard error, status ${status}]\n${err}")
endif()
if(BATTLE_LOG AND EXISTS "${WORK_DIR}/battle.log")
  file(READ "${WORK_DIR}/battle.log" battle_log)
  string(REGEX REPLACE "([^\n]*)\n" "[battle] \\1\n" battle_log "${battle_log}")
  string(APPEND out "${battle_log}")
endif()
message("${out}")
if(NOT status EQUAL 0)
  # A machine out of memory stalls every process for minutes: say how much
  # was left as the time ran out, beside what the run printed.
  set(memory)
  if(status MATCHES "timeout" AND EXISTS /proc/meminfo)
    file(STRINGS /proc/meminfo available REGEX "^MemAvailable:")
    set(memory "\n(as it ended, ${available}")
    if(EXISTS /proc/pressure/memory)
      file(STRINGS /proc/pressure/memory pressure REGEX "^full ")
      string(APPEND memory "; memory pressure ${pressure}")
    endif()
    string(APPEND memory ")")
  endif()
  road_failed("the host (or the stand-in server) ended with ${status}: ${err}${memory}")
endif()
if(NOT err STREQUAL "")
  road_failed("velmora_host wrote to standard error: ${err}")
endif()

string(REGEX MATCHALL "\\[host\\] missing resource: [^\n]*" misses "${out}")
if(misses)
  list(JOIN misses "\n" shown)
  road_failed("the game asked for files the package does not hold:\n${shown}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/RoadOutputMatch.cmake")
road_output_prepare("${out}")
# Every road's own start and end, then what EXPECT and the road's
# expectations file (ROAD_EXPECTATIONS, tests/app/RoadExpectations.cmake)
# ask, each with where it was written.
set(patterns
    "\\[host\\] setting resource-root: [^\n]*/package/\n"
    "\\[host\\] stand-in server from "
    "\\[host [0-9.]+s frame 1\\] run MyScene#1 \"InitScene\" \\(stack 1\\)\n"
    "\\[host\\] stopped after [0-9]+ frames, [0-9.]+ s: the run length was reached\n"
    ${EXPECT})
list(LENGTH patterns pattern_count)
set(pattern_where)
foreach(index RANGE 1 ${pattern_count})
  list(APPEND pattern_where "every road")
endforeach()
set(forbid_where)
foreach(pattern IN LISTS FORBID)
  list(APPEND forbid_where "FORBID")
endforeach()
if(DEFINED ROAD_EXPECTATIONS)
  include("${CMAKE_CURRENT_LIST_DIR}/RoadExpectations.cmake")
  read_road_expectations("${ROAD_EXPECTATIONS}" file_expect file_expect_where file_forbid file_forbid_where)
  list(APPEND patterns ${file_expect})
  list(APPEND pattern_where ${file_expect_where})
  list(APPEND FORBID ${file_forbid})
  list(APPEND forbid_where ${file_forbid_where})
endif()
list(LENGTH patterns pattern_count)
math(EXPR last_pattern "${pattern_count} - 1")
foreach(index RANGE 0 ${last_pattern})
  list(GET patterns ${index} pattern)
  list(GET pattern_where ${index} where)
  road_output_match("${pattern}" found)
  if(found STREQUAL "")
    road_failed("the host's output lacks (${where}) ${pattern}")
  endif()
endforeach()
if(PICTURES)
  # The screens' own pictures (NN-SCENE.png); a script's shots stand beside them.
  file(GLOB pictures "${WORK_DIR}/pictures/[0-9][0-9]*-*.png")
  list(LENGTH pictures picture_count)
  string(REGEX MATCHALL "\\[host [0-9.]+s frame [0-9]+\\] (run|replace|push|pop) " changes "${out}")
  list(LENGTH changes change_count)
  if(picture_count EQUAL 0 OR picture_count GREATER change_count)
    road_failed("${picture_count} pictures in ${WORK_DIR}/pictures for ${change_count} screens")
  endif()
  message("${picture_count} pictures of ${change_count} screens in ${WORK_DIR}/pictures")
  include("${CMAKE_CURRENT_LIST_DIR}/ScreenCheckFindings.cmake")
  screen_check_findings("${road}" "${WORK_DIR}/pictures")
endif()
list(LENGTH FORBID forbid_count)
if(forbid_count GREATER 0)
  math(EXPR last_forbid "${forbid_count} - 1")
  foreach(index RANGE 0 ${last_forbid})
    list(GET FORBID ${index} pattern)
    list(GET forbid_where ${index} where)
    road_output_forbidden("${pattern}" found)
    if(NOT found STREQUAL "")
      road_failed("the host's output holds (${where}, never) ${found}")
    endif()
  endforeach()
endif()
# Every check held: the folder is this road's passing run.
file(REMOVE "${unfinished}")
