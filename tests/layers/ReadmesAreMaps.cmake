# Fails when a README outgrows a map: each at most MAX_ONE bytes, all of them
# together at most MAX_ALL. Build folders and the stand-in's node packages
# are not the project's.
#   cmake -DSOURCE_DIR=<repo> [-DMAX_ONE=8192] [-DMAX_ALL=153600] -P ReadmesAreMaps.cmake

if(NOT DEFINED MAX_ONE)
  set(MAX_ONE 8192)
endif()
if(NOT DEFINED MAX_ALL)
  set(MAX_ALL 153600)
endif()
# Four folders deep holds every README of the tree; a recursive glob would
# walk the build folders' many files.
file(GLOB readmes RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/README.md" "${SOURCE_DIR}/*/README.md"
  "${SOURCE_DIR}/*/*/README.md" "${SOURCE_DIR}/*/*/*/README.md" "${SOURCE_DIR}/*/*/*/*/README.md")
set(problems)
set(total 0)
set(count 0)
foreach(readme IN LISTS readmes)
  if(readme MATCHES "(^|/)(build[^/]*|node_modules|\\.git)/")
    continue()
  endif()
  file(SIZE "${SOURCE_DIR}/${readme}" size)
  math(EXPR total "${total} + ${size}")
  math(EXPR count "${count} + 1")
  if(size GREATER MAX_ONE)
    list(APPEND problems "${readme}: ${size} bytes, over ${MAX_ONE}")
  endif()
endforeach()
if(total GREATER MAX_ALL)
  list(APPEND problems "all ${count} READMEs: ${total} bytes, over ${MAX_ALL}")
endif()
if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "READMEs are maps, a screen or less:\n  ${report}")
endif()
message(STATUS "${count} READMEs, ${total} bytes, none over ${MAX_ONE}")
