# Runs the desktop host for two seconds with a script and a tree dump, and
# checks what it printed and the pictures it took (kept in WORK_DIR, in the
# build folder, to be looked at). Called by ctest (host.runsWithScriptAndTreeDump) as
#   cmake -DHOST=<velmora_host> -DSCRIPT=<script> -DWORK_DIR=<dir> -P HostRunCheck.cmake

foreach(var HOST SCRIPT WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(
  COMMAND "${HOST}" --seconds=2 "--script=${SCRIPT}" --dump-tree "--writable-dir=${WORK_DIR}/writable"
    "--screenshot=${WORK_DIR}/end.png" "--screenshot-dir=${WORK_DIR}/shots"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velmora_host exited with ${status}: ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "velmora_host wrote to standard error: ${err}")
endif()

function(expect pattern what)
  string(REGEX MATCH "${pattern}" found "${out}")
  if(found STREQUAL "")
    message(FATAL_ERROR "missing ${what} (pattern: ${pattern})")
  endif()
endfunction()

expect("\\[host\\] script [^\n]*host_run_script.txt: 27 input events\n" "the script summary")
expect("\\[host [0-9.]+s frame 1\\] run MyScene#1 \"InitScene\" \\(stack 1\\)\n" "the first scene")
# Each command once, in time order, with its line of the script.
expect("input line 2: 0.2 tap 160 284\n.*input line 3: 0.5 drag 40 100 280 100 0.3\n.*input line 4: 1.0 key back\n.*input line 5: 1.2 key escape\n.*input line 6: 1.5 tap 10 10 0.1\n"
  "the scripted input in order")
expect("\\[host\\] stopped after [0-9]+ frames, [0-9.]+ s: the run length was reached\n" "the end of the run")
string(REGEX MATCH "stopped after ([0-9]+) frames, ([0-9.]+) s" found "${out}")
set(frames "${CMAKE_MATCH_1}")
set(seconds "${CMAKE_MATCH_2}")
# About 60 frames a second on the wall clock; a loaded machine runs fewer.
if(frames LESS 10 OR frames GREATER 121)
  message(FATAL_ERROR "ran ${frames} frames in two seconds")
endif()
if(seconds LESS 1.5 OR seconds GREATER 2.1)
  message(FATAL_ERROR "the last frame came at ${seconds} s of a two-second run")
endif()
# The game's first screen, the splash, is the layer after the default camera.
expect("\\[host\\] running scene tree:\nMyScene name=\"InitScene\" [^\n]*size=320x568[^\n]*\n  Camera [^\n]*\n  InitScene [^\n]*\n" "the tree dump at the end")
# The script's picture after its frame, and the one at the end.
expect("input line 7: 1.6 shot after-taps\n\\[host\\] picture [^\n]*shots/after-taps.png \\(640x1136\\)\n" "the script's picture")
expect("\\[host\\] picture [^\n]*end.png \\(640x1136\\)\n" "the picture at the end")
foreach(picture "${WORK_DIR}/end.png" "${WORK_DIR}/shots/after-taps.png")
  if(NOT EXISTS "${picture}")
    message(FATAL_ERROR "no picture ${picture}")
  endif()
endforeach()
