# A road run that ctest's time-out kills while its host stands keeps what
# the host printed up to the kill in its folder (road-output.txt), beside
# the marker that moves the folder aside on the next run. The host and the
# server wrapper are stand-ins: the host prints a line and then stands.
#   cmake -DWORK_DIR=<dir> -P HostRoadCheckKilledTest.cmake
if(NOT DEFINED WORK_DIR)
  message(FATAL_ERROR "WORK_DIR is not set")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/bin")
set(road "${WORK_DIR}/host.standingRoad")
# The wrapper runs what follows its "--", as tools/with-devserver.sh does.
file(WRITE "${WORK_DIR}/bin/with-server.sh"
  "#!/bin/sh\nwhile [ \"$#\" -gt 0 ] && [ \"$1\" != -- ]; do shift; done\nshift\nexec \"$@\"\n")
file(WRITE "${WORK_DIR}/bin/host.sh"
  "#!/bin/sh\necho '[host 6.300s frame 378] replace MyScene#2 \"TitleScene\" with MyScene#3 \"LoginScene\" (stack 1)'\nexec sleep 30\n")
file(CHMOD "${WORK_DIR}/bin/with-server.sh" "${WORK_DIR}/bin/host.sh"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DHOST=${WORK_DIR}/bin/host.sh" "-DWITH_SERVER=${WORK_DIR}/bin/with-server.sh"
    "-DWORK_DIR=${road}" -DPICTURES=OFF -P "${CMAKE_CURRENT_LIST_DIR}/HostRoadCheck.cmake"
  RESULT_VARIABLE status
  OUTPUT_QUIET ERROR_QUIET
  TIMEOUT 8)
if(status EQUAL 0)
  message(FATAL_ERROR "the standing road passed")
endif()
if(NOT EXISTS "${road}/road-unfinished")
  message(FATAL_ERROR "the killed run left no marker of a run that did not pass")
endif()
if(NOT EXISTS "${road}/road-output.txt")
  message(FATAL_ERROR "the killed run left no road-output.txt")
endif()
file(READ "${road}/road-output.txt" printed)
if(NOT printed MATCHES "replace MyScene#2 \"TitleScene\" with MyScene#3 \"LoginScene\"")
  message(FATAL_ERROR "road-output.txt lacks what the host printed before the kill: ${printed}")
endif()

# The road's own limit (HOST_TIMEOUT) ends it the same way, and its reason
# says how much memory the machine had left as it ended.
set(road "${WORK_DIR}/host.standingRoadOwnLimit")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DHOST=${WORK_DIR}/bin/host.sh" "-DWITH_SERVER=${WORK_DIR}/bin/with-server.sh"
    "-DWORK_DIR=${road}" -DPICTURES=OFF -DHOST_TIMEOUT=2 -P "${CMAKE_CURRENT_LIST_DIR}/HostRoadCheck.cmake"
  RESULT_VARIABLE status
  OUTPUT_QUIET ERROR_QUIET
  TIMEOUT 20)
file(READ "${road}/road-output.txt" printed)
if(status EQUAL 0 OR NOT printed MATCHES "with MyScene#3 \"LoginScene\"")
  message(FATAL_ERROR "the run over its own limit ended with ${status}, printing: ${printed}")
endif()
file(READ "${road}/failure.txt" reason)
if(EXISTS /proc/meminfo AND NOT reason MATCHES "timeout[^\n]*\n\\(as it ended, MemAvailable: +[0-9]+ kB")
  message(FATAL_ERROR "the time-out's reason names no memory left: ${reason}")
endif()
