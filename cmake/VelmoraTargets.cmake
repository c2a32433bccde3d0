# One library per area. Sources are globbed, so a new file in an area's folder
# joins its target without touching the build files.

function(velmora_add_area name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  set(target velmora_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp" "${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.c")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} velmora_includes PRIVATE velmora_options)
  else()
    # An area without code yet still exists, so that dependents can name it.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} velmora_includes)
  endif()
endfunction()

# Game areas reference each other in both directions; a link group lets the
# linker resolve those cycles without an order of static libraries to maintain.
function(velmora_link_group target)
  set(archives)
  foreach(lib IN LISTS ARGN)
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND archives ${lib})
    else()
      target_link_libraries(${target} INTERFACE ${lib})
    endif()
  endforeach()
  if(archives)
    list(JOIN archives "," joined)
    target_link_libraries(${target} INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
  endif()
endfunction()

# Includes are rooted at src/ and platform/: "guild/requests/GuildFormConnect.h",
# "engine/Node.h".
add_library(velmora_includes INTERFACE)
target_include_directories(velmora_includes INTERFACE
  "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/platform" "${PROJECT_BINARY_DIR}/generated")
