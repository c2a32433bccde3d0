# Fails when the ground (src/core, src/data, src/ui) includes a header of a
# feature or of the start-up wiring, when platform/ includes anything of src/,
# when a feature includes the start-up wiring, when src/data includes src/ui, or
# when an area another feature links one way ("<user>:<used>") includes the user.
#   cmake -DSOURCE_DIR=<repo> "-DFEATURES=login;avatar;..." "-DGROUND=core;data;ui"
#     "-DONE_WAY=guardian_battle:battle/view" -P IncludesPointDown.cmake

set(upward ${FEATURES} startup)
list(JOIN upward "|" upward_pattern)
list(JOIN GROUND "|" ground_pattern)

set(found)
function(check_folder folder pattern)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.inc")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${pattern})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
      list(APPEND found "${relative}: ${line}")
    endforeach()
  endforeach()
  set(found "${found}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS GROUND)
  check_folder("src/${folder}" "${upward_pattern}")
endforeach()
check_folder(platform "${ground_pattern}|${upward_pattern}")
foreach(folder IN LISTS FEATURES)
  check_folder("src/${folder}" "startup")
endforeach()
# Inside the ground, core and ui, and core and data, still include each other;
# the data services at least never reach the scene framework.
check_folder(src/data "ui")
foreach(pair IN LISTS ONE_WAY)
  string(REPLACE ":" ";" ends "${pair}")
  list(GET ends 0 user)
  list(GET ends 1 used)
  check_folder("src/${used}" "${user}")
endforeach()

if(found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "includes that point up a layer:\n  ${report}")
endif()
message(STATUS "no include points up a layer")
