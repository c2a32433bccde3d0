# What a road's expectations are matched against: the host's output (with
# the battle log's lines appended as "[battle] LINE") made ready once, then
# each pattern on the text that suits it. Used by the road check
# (HostRoadCheck.cmake) and by tools/road-expectations.py's offline check.

# Sets, in the caller's scope, road_lines (what the never lines see),
# road_with_sockets, road_without_sockets and road_namespaces from OUT.
function(road_output_prepare out)
  # Every line stands between line breaks, the first and the last too.
  if(NOT out MATCHES "\n$")
    string(APPEND out "\n")
  endif()
  set(out "\n${out}")
  # The host's lines on each picture (or on a screen too brief for one) follow
  # its screen change: the patterns are matched without them, so that a
  # screen change and what comes next stay next to each other.
  string(REGEX REPLACE "\\[host\\] (no )?picture [^\n]*\n" "" road_lines "${out}")
  # Nor the touch log's lines (VELMORA_ROAD_LOG_TOUCHES) and the stable forms of
  # the taps it names, which follow a script's line.
  string(REGEX REPLACE "\\[host [0-9.]+s frame [0-9]+\\] (touch (taken by|target:)|(tap|wait) @[^\n]* resolves to) [^\n]*\n" "" road_lines "${road_lines}")
  # Nor its frame times at the end, which name the scenes they fell in.
  string(REGEX REPLACE "\\[host\\] (frames:|slow frame |drawn frames:|drawn in )[^\n]*\n" "" road_lines "${road_lines}")
  # The sockets' heartbeats come on their own clock, between any two lines of
  # the server's log: the expected patterns are matched without them. So do
  # the sockets' other lines next to the HTTP requests: a pattern that names
  # no socket line is matched without any.
  string(REGEX REPLACE "\\[server\\] socket [A-Za-z]+ in [A-Za-z]*MyHeartbeat\n" "" road_with_sockets "${road_lines}")
  string(REGEX REPLACE "\\[server\\] socket [^\n]*\n" "" road_without_sockets "${road_with_sockets}")
  # Each socket namespace keeps its own clock too: a pattern that names the
  # lines of one namespace only is matched without the other namespaces' lines.
  string(REGEX MATCHALL "\\[server\\] socket [A-Za-z]+ in" road_socket_lines "${road_with_sockets}")
  set(road_namespaces)
  foreach(road_socket_line IN LISTS road_socket_lines)
    string(REGEX REPLACE "^\\[server\\] socket ([A-Za-z]+) in$" "\\1" road_namespace "${road_socket_line}")
    list(APPEND road_namespaces "${road_namespace}")
  endforeach()
  list(REMOVE_DUPLICATES road_namespaces)
  foreach(name road_lines road_with_sockets road_without_sockets road_namespaces)
    set(${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

# FOUND_OUT: what PATTERN matched of the prepared output (empty: nothing).
function(road_output_match pattern FOUND_OUT)
  string(FIND "${pattern}" "socket" names_sockets)
  if(names_sockets EQUAL -1)
    set(checked "${road_without_sockets}")
  else()
    set(checked "${road_with_sockets}")
    string(REGEX MATCHALL "socket [A-Za-z]+ in" named "${pattern}")
    list(REMOVE_DUPLICATES named)
    list(LENGTH named named_count)
    if(named_count EQUAL 1)
      string(REGEX REPLACE "^socket ([A-Za-z]+) in$" "\\1" own "${named}")
      foreach(other IN LISTS road_namespaces)
        if(NOT other STREQUAL own)
          string(REGEX REPLACE "\\[server\\] socket ${other} in [^\n]*\n" "" checked "${checked}")
        endif()
      endforeach()
    endif()
  endif()
  string(REGEX MATCH "${pattern}" found "${checked}")
  set(${FOUND_OUT} "${found}" PARENT_SCOPE)
endfunction()

# FOUND_OUT: what the never PATTERN found of the prepared output.
function(road_output_forbidden pattern FOUND_OUT)
  string(REGEX MATCH "${pattern}" found "${road_lines}")
  set(${FOUND_OUT} "${found}" PARENT_SCOPE)
endfunction()
