# Fails when the top-level README's "Not built yet" line misses a feature
# folder that holds no code at all, or names a folder that does not exist.
#   cmake -DSOURCE_DIR=<repo> "-DFEATURES=login;avatar;..." -P ReadmeNamesUnbuiltFeatures.cmake

file(STRINGS "${SOURCE_DIR}/README.md" lines REGEX "^Not built yet")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "README.md wants one line that starts \"Not built yet\", found ${count}")
endif()

set(problems)
foreach(folder IN LISTS FEATURES)
  file(GLOB_RECURSE code "${SOURCE_DIR}/src/${folder}/*.cpp" "${SOURCE_DIR}/src/${folder}/*.h")
  if(NOT code)
    string(FIND "${lines}" "`src/${folder}`" at)
    if(at EQUAL -1)
      list(APPEND problems "src/${folder} holds no code but the list does not name it")
    endif()
  endif()
endforeach()
string(REGEX MATCHALL "`src/[a-z_/]+`" named "${lines}")
foreach(entry IN LISTS named)
  string(REPLACE "`" "" path "${entry}")
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${path}")
    list(APPEND problems "${path} is named but does not exist")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "README.md's list of what is not built yet:\n  ${report}")
endif()
message(STATUS "the README names every feature without code")
