# The road expectations reader (RoadExpectations.cmake) and the road check's
# matching (RoadOutputMatch.cmake) against a small road output: a table of
# expectation files, each with whether it holds, then a table of lines the
# reader refuses, each with the place and reason it names, then every road's
# file. Run as cmake -DWORK_DIR=<dir> -P.
include("${CMAKE_CURRENT_LIST_DIR}/RoadExpectations.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/RoadOutputMatch.cmake")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(file "${WORK_DIR}/sample.expect")

string(CONCAT output
  "[host 0.017s frame 1] run MyScene#1 \"InitScene\" (stack 1)\n"
  "[host 2.833s frame 170] replace MyScene#1 \"InitScene\" with MyScene#2 \"TitleScene\" (stack 1)\n"
  "[host 6.000s frame 360] input line 4: 6.0 tap @TitleScene/TitleScene\n"
  "[host] outside call: device::KeepAwake.setKeepScreenOn(true)\n"
  "[host 6.300s frame 378] replace MyScene#2 \"TitleScene\" with MyScene#3 \"LoginScene\" (stack 1)\n"
  "[host 9.183s frame 551] replace MyScene#3 \"LoginScene\" with MyScene#4 \"LobbyScene\" (stack 1)\n"
  "[host 9.633s frame 578] push MyScene#5 over MyScene#4 \"LobbyScene\" (stack 2)\n"
  "[host 20.000s frame 1200] input line 5: 20.0 tap \"閉じる\"\n"
  "[host 20.000s frame 1200] pop MyScene#5, back to MyScene#4 \"LobbyScene\" (stack 1)\n"
  "[host 21.000s frame 1260] push MyScene#6 \"ShopPopup\" over MyScene#4 \"LobbyScene\" (stack 2)\n"
  "[host 22.000s frame 1320] push MyScene#7 \"ShopEndPopup\" over MyScene#6 \"ShopPopup\" (stack 3)\n"
  "[host 23.000s frame 1380] pop MyScene#7 \"ShopEndPopup\" and 1 below it, back to MyScene#4 \"LobbyScene\" (stack 1)\n"
  "[host] stopped after 1770 frames, 29.500 s: the run length was reached\n"
  "[host] running scene tree:\n"
  "MyScene name=\"LobbyScene\" pos=(0,0) size=320x568\n"
  "  Camera pos=(160,284) size=0x0\n"
  "  LobbyScene name=\"LobbyScene\" pos=(0,0) size=320x568 section=10\n"
  "    RoomBgBase pos=(160,284) size=800x700\n"
  "      RoomAvatar name=\"me\" z=51 pos=(420,380) size=24x46\n"
  "        AvatarAnimLobby pos=(12,23) size=24x46\n"
  "    Footer tag=10 pos=(160,27.25) size=320x54.5\n"
  "      Sprite pos=(25,25) size=50x50 texture=\"Parts/Footer/ButtonFooterShop.png\"\n"
  "        Label pos=(25,-4) size=40x13 text=\"リオ\"\n"
  "    Label z=2 pos=(232,316) size=22x12 text=\"アキ\"\n"
  "[server] http POST login/login.php\n"
  "[server] socket lobby in joinRoom\n"
  "[server] socket chatLobby in onMyHeartbeat\n"
  "[server] socket chatLobby in sendMessage\n"
  "[server] socket lobby in sendNice\n"
  "[server] http POST login/download_user.php\n"
  "[server] battle result: clear_time=93 dead_num=0 kill=3\n"
  "[server] now login/download_user.php: {\"code\":1,\"purchase_point\":55,\"give_point\":0}\n")
road_output_prepare("${output}")

# Each case: an expectations file ("|" a line break), then HOLDS or FAILS.
set(cases
  # Scene changes: names, numbers, unnamed scenes, the stack, any scene.
  "run InitScene|HOLDS"
  "replace TitleScene with LoginScene|HOLDS"
  "replace TitleScene with LobbyScene|FAILS"
  "replace TitleScene#2 with LoginScene#3 (stack 1)|HOLDS"
  "replace TitleScene#2 with LoginScene#4|FAILS"
  "replace * with LobbyScene|HOLDS"
  "replace Login* with Lobby*|HOLDS"
  "push MyScene over LobbyScene (stack 2)|HOLDS"
  "push ShopPopup (stack 2)|HOLDS"
  "push ShopPopup (stack 3)|FAILS"
  "push MyScene over ShopPopup|FAILS"
  "pop MyScene, back to LobbyScene|HOLDS"
  "pop ShopEndPopup, back to LobbyScene|FAILS"
  "pop ShopEndPopup and 1 below it, back to LobbyScene (stack 1)|HOLDS"
  "pop * and * below it, back to LobbyScene|HOLDS"
  # A script's line, word for word and whole.
  "input 20.0 tap \"閉じる\"|HOLDS"
  "input 20.0 tap \"閉じ\"|FAILS"
  "input 6.0 tap @TitleScene/TitleScene|HOLDS"
  "input 6.0 tap @TitleScene|FAILS"
  # next: the very next line; then: any later line, never an earlier one.
  "input 20.0 tap \"閉じる\"||next pop MyScene, back to LobbyScene|HOLDS"
  "input 6.0 tap @TitleScene/TitleScene||next replace TitleScene with LoginScene|FAILS"
  "input 6.0 tap @TitleScene/TitleScene||then replace TitleScene with LoginScene|HOLDS"
  "input 6.0 tap @TitleScene||then replace TitleScene with LoginScene|FAILS"
  "[host] outside call: device::KeepAwake||then replace TitleScene with LoginScene|FAILS"
  "replace LoginScene with LobbyScene||then replace TitleScene with LoginScene|FAILS"
  # The tree dump: the running scene, a path of children, a node anywhere,
  # attributes in the dump's order with others between (a name too), a bare
  # value whole.
  "scene LobbyScene section=10|HOLDS"
  "scene LobbyScene section=1|FAILS"
  "scene Footer|FAILS"
  "scene LobbyScene > Footer > Sprite > Label text=\"リオ\"|HOLDS"
  "scene LobbyScene > Footer > Label text=\"リオ\"|FAILS"
  "scene LobbyScene > RoomBgBase > Sprite|FAILS"
  "scene LobbyScene > Footer >> Label text=\"リオ\"|HOLDS"
  "scene LobbyScene > Footer >> Label text=\"アキ\"|FAILS"
  "scene LobbyScene > RoomBgBase > RoomAvatar z=* pos=(420,380) > AvatarAnimLobby|HOLDS"
  "node RoomAvatar pos=(420,380)|HOLDS"
  "node RoomAvatar z=5 pos=(420,380)|FAILS"
  "node Room pos=(420,380)|FAILS"
  "node * name=\"me\" size=24x46|HOLDS"
  "node Footer tag=1|FAILS"
  "text \"リオ\"|HOLDS"
  "text \"リ\"|FAILS"
  "text \"リ...\"|HOLDS"
  # A line as printed, whole; "*" one word, "..." any text.
  "[server] http POST login/login.php|HOLDS"
  "[server] http POST login/login|FAILS"
  "... login/login ...|HOLDS"
  "[server] battle result: clear_time=* dead_num=0 ...|HOLDS"
  "[server] battle result: clear_time=* dead_num=1 ...|FAILS"
  "[server] now login/download_user.php: ...\"purchase_point\":55, ...|HOLDS"
  # Socket lines: one namespace's lines are matched without the others'.
  "[server] socket lobby in joinRoom||next [server] socket lobby in sendNice|HOLDS"
  "[server] http POST login/login.php||next [server] http POST login/download_user.php|HOLDS"
  # never: the line must be missing, its chain in order.
  "never ... PopupError ...|HOLDS"
  "never [server] http POST login/login.php|FAILS"
  "never [server] http POST login/download_user.php||then [server] http POST login/login.php|HOLDS"
  # pattern: a regular expression within its line.
  "pattern clear_time=[0-9]+ dead_num=0|HOLDS"
  "pattern clear_time=[a-z]+|FAILS")
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(.*)\\|(HOLDS|FAILS)$" parts "${case}")
  set(wanted "${CMAKE_MATCH_2}")
  string(REPLACE "|" "\n" text "${CMAKE_MATCH_1}")
  file(WRITE "${file}" "${text}\n")
  read_road_expectations("${file}" expect expect_where forbid forbid_where)
  set(got HOLDS)
  foreach(pattern IN LISTS expect)
    road_output_match("${pattern}" found)
    if(found STREQUAL "")
      set(got FAILS)
    endif()
  endforeach()
  foreach(pattern IN LISTS forbid)
    road_output_forbidden("${pattern}" found)
    if(NOT found STREQUAL "")
      set(got FAILS)
    endif()
  endforeach()
  if(NOT got STREQUAL wanted)
    message(SEND_ERROR "[${text}] ${got}, wanted ${wanted}: ${expect}${forbid}")
  endif()
endforeach()

# Where a failure points: the file, the lines of the expectation, their text.
file(WRITE "${file}" "# a comment\n\nrun InitScene\nthen replace * with LobbyScene\nnever ... PopupError ...\n")
read_road_expectations("${file}" expect expect_where forbid forbid_where)
if(NOT expect_where STREQUAL "${file}:3: run InitScene / 4: then replace * with LobbyScene"
    OR NOT forbid_where STREQUAL "${file}:5: ... PopupError ...")
  message(SEND_ERROR "places: [${expect_where}] [${forbid_where}]")
endif()

# Lines the reader refuses, each with its line number and reason.
string(REPEAT "next node Label z=1\n" 10 too_long)
set(refused
  "then alone|1|\"then\" continues no expectation"
  "run InitScene|next|2|\"next\" names no line"
  "replace TitleScene|1|a scene change reads"
  "push A over|1|a scene change reads"
  "push A-B over C|1|\"A-B\" is no scene"
  "node A > B|1|only a scene line names children"
  "scene A >> B > C|1|\">\" stands between two nodes, \">>\" before the last"
  "scene A > > B|1|\">\" stands between two nodes"
  "scene A B|1|\"B\" is no attribute"
  "node Label text=|1|\"text=\" is no attribute"
  "text リオ|1|a text line reads"
  "scene|1|\"scene\" needs what it names"
  "never node Label z=1|${too_long}|1|too much for one expression")
foreach(case IN LISTS refused)
  string(REGEX MATCH "^(.*)\\|([0-9]+)\\|([^|]*)$" parts "${case}")
  set(line "${CMAKE_MATCH_2}")
  set(reason "${CMAKE_MATCH_3}")
  string(REPLACE "|" "\n" text "${CMAKE_MATCH_1}")
  file(WRITE "${file}" "${text}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DFILE=${file} -DMODULE=${CMAKE_CURRENT_LIST_DIR}/RoadExpectations.cmake
    -P "${CMAKE_CURRENT_LIST_DIR}/RoadExpectationsRead.cmake" RESULT_VARIABLE status ERROR_VARIABLE error)
  # CMake folds long messages: compare without the line breaks.
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  string(FIND "${error}" "sample.expect:${line}: ${reason}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "[${text}] was not refused at line ${line} for ${reason}: ${status} ${error}")
  endif()
endforeach()
# Every road's own file reads: a slip shows here, not after a road's run.
# (ROADS_DIR: another folder of them.)
if(NOT DEFINED ROADS_DIR)
  set(ROADS_DIR "${CMAKE_CURRENT_LIST_DIR}/roads")
endif()
file(GLOB road_files "${ROADS_DIR}/*.expect")
if(NOT road_files)
  message(SEND_ERROR "no road expectations in ${ROADS_DIR}")
endif()
foreach(road_file IN LISTS road_files)
  read_road_expectations("${road_file}" expect expect_where forbid forbid_where)
endforeach()
# An expectation too long for one expression goes on in a second one from
# its last line; both must match.
file(WRITE "${file}" "node Label z=1\n${too_long}")
read_road_expectations("${file}" long_expect long_where long_forbid long_forbid_where)
list(LENGTH long_expect long_count)
if(NOT long_count EQUAL 2 OR NOT long_forbid STREQUAL "")
  message(FATAL_ERROR "a long chain read as ${long_count} expressions: [${long_expect}]")
endif()
message("road expectations read as written")
