# One library per area. Sources are globbed, so a new file in an area's folder
# joins its target without touching the build files.
#
# Areas sit in layers, each linking only the layers below it:
#   platform  platform/*         the stand-in platform layer
#   ground    src/core, src/data, src/ui (one library, velmora_ground)
#   feature   every other folder of src/, linked as one group among themselves
#   top       src/startup, which wires the features into the ground
# An area compiles with the include roots of its own layer and those below
# only, so an include that points up fails to build.

# In the sanitizer builds every test program links the whole game, so with
# static areas each of them held its own copy of it: close to a gigabyte a
# program. Shared areas hold the game once for all of them.
if(VELMORA_SANITIZE OR VELMORA_TSAN)
  set(VELMORA_SHARED_AREAS_DEFAULT ON)
else()
  set(VELMORA_SHARED_AREAS_DEFAULT OFF)
endif()
option(VELMORA_SHARED_AREAS "Build each area as a shared library" ${VELMORA_SHARED_AREAS_DEFAULT})
if(VELMORA_SHARED_AREAS)
  set(VELMORA_AREA_KIND SHARED)
  # The sanitizers' tables are full of pointers, each a relocation that every
  # test process applies at its start; packed, their table takes a fraction
  # of the disk and of the start-up time.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VELMORA_LINKER_PACKS_RELOCS)
  if(VELMORA_LINKER_PACKS_RELOCS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  endif()
else()
  set(VELMORA_AREA_KIND STATIC)
endif()

# The folders of src/ that make the ground; a folder added here joins its
# library and its include view.
set(VELMORA_GROUND_FOLDERS core data ui)

# Includes are rooted at platform/ ("engine/Node.h") for every layer.
add_library(velmora_platform_includes INTERFACE)
target_include_directories(velmora_platform_includes INTERFACE
  "${PROJECT_SOURCE_DIR}/platform" "${PROJECT_BINARY_DIR}/generated")

# Above the platform, includes are rooted at src/ as well:
# "guild/requests/GuildFormConnect.h".
add_library(velmora_includes INTERFACE)
target_include_directories(velmora_includes INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(velmora_includes INTERFACE velmora_platform_includes)

# The ground compiles against a view of src/ that holds its own folders only
# (links into the source tree), so "login/..." is not found there.
set(VELMORA_GROUND_VIEW "${PROJECT_BINARY_DIR}/include-views/ground")
file(MAKE_DIRECTORY "${VELMORA_GROUND_VIEW}")
file(GLOB stale_links LIST_DIRECTORIES true "${VELMORA_GROUND_VIEW}/*")
foreach(link IN LISTS stale_links)
  get_filename_component(folder "${link}" NAME)
  if(NOT folder IN_LIST VELMORA_GROUND_FOLDERS)
    file(REMOVE "${link}")
  endif()
endforeach()
foreach(folder IN LISTS VELMORA_GROUND_FOLDERS)
  if(NOT EXISTS "${VELMORA_GROUND_VIEW}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${VELMORA_GROUND_VIEW}/${folder}" SYMBOLIC)
  endif()
endforeach()

# velmora_add_area(<name> DIRS <folder>... [LAYER platform|ground|feature] DEPS <target>...)
# LAYER defaults to platform for folders under platform/, else feature.
function(velmora_add_area name)
  cmake_parse_arguments(ARG "" "DIR;LAYER" "DIRS;DEPS" ${ARGN})
  set(target velmora_${name})
  set(dirs ${ARG_DIR} ${ARG_DIRS})
  set(layer "${ARG_LAYER}")
  if(NOT layer)
    list(GET dirs 0 first)
    if(first MATCHES "^platform/")
      set(layer platform)
    else()
      set(layer feature)
    endif()
  endif()
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(layer STREQUAL "platform")
    set(includes velmora_platform_includes)
  else()
    set(includes velmora_includes)
  endif()
  if(sources)
    add_library(${target} ${VELMORA_AREA_KIND} ${sources})
    if(layer STREQUAL "ground")
      # Consumers include the ground through src/; the ground itself sees its view.
      target_include_directories(${target} PRIVATE "${VELMORA_GROUND_VIEW}")
      target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
      set(includes velmora_platform_includes)
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${includes} PRIVATE velmora_options)
  else()
    # An area without code yet still exists, so that dependents can name it.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${includes})
  endif()
endfunction()

# Features reference each other in both directions; a link group lets the
# linker resolve those cycles without an order of static libraries to
# maintain (shared areas leave them to the loader, which sees all of them). Only features go in it: the layers below are linked one way.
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
