# One library per area. Sources are globbed, so a new file in an area's folder
# joins its target without touching the build files.
#
# Areas sit in layers, each linking only the layers below it (src/README.md):
#   platform  platform/*         the stand-in platform layer
#   ground    src/core < src/data < src/ui, a library each (velmora_ground: all three)
#   feature   the shared records (one library of the records most features
#             read), then what is left of every other folder of src/, linked
#             as one group among themselves
#   top       src/startup, which wires the features into the ground
# A platform or ground area compiles with the include roots of its own layer
# and those below only, so an include that points up fails to build; above
# the ground, layers.includesFollowTheFloors (tools/floors.py) names any.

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

# The folders of src/ that make the ground, lowest first; each is a library
# that sees its own folder and those before it.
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

# Each ground folder compiles against a view of src/ that holds only itself
# and the ground folders below it (links into the source tree), so neither
# "login/..." nor, from core/, "ui/..." is found there.
set(seen)
foreach(folder IN LISTS VELMORA_GROUND_FOLDERS)
  list(APPEND seen ${folder})
  set(view "${PROJECT_BINARY_DIR}/include-views/${folder}")
  file(MAKE_DIRECTORY "${view}")
  file(GLOB stale_links LIST_DIRECTORIES true "${view}/*")
  foreach(link IN LISTS stale_links)
    get_filename_component(name "${link}" NAME)
    if(NOT name IN_LIST seen)
      file(REMOVE "${link}")
    endif()
  endforeach()
  foreach(below IN LISTS seen)
    if(NOT EXISTS "${view}/${below}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${below}" "${view}/${below}" SYMBOLIC)
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${PROJECT_BINARY_DIR}/include-views/ground")

# velmora_add_area(<name> DIRS <folder>... [LAYER platform|ground|feature] DEPS <target>...)
# LAYER defaults to platform for folders under platform/, else feature. Every
# area is recorded for the floors' check (velmora_write_floors).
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
  # A folder's files and those of its subfolders, but for the folders an
  # area made before claimed; "<folder>/." stands for the folder's own files
  # without its subfolders.
  get_property(claimed GLOBAL PROPERTY VELMORA_CLAIMED_DIRS)
  set(sources)
  foreach(dir IN LISTS dirs)
    if(dir MATCHES "^(.*)/\\.$")
      file(GLOB dir_sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}/*.cpp" "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}/*.c")
    else()
      file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
    endif()
    foreach(taken IN LISTS claimed)
      if(taken MATCHES "^(.*)/\\.$")
        list(FILTER dir_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}/[^/]+$")
      else()
        list(FILTER dir_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${taken}/")
      endif()
    endforeach()
    list(APPEND sources ${dir_sources})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELMORA_CLAIMED_DIRS ${dirs})
  if(layer STREQUAL "platform")
    set(includes velmora_platform_includes)
  else()
    set(includes velmora_includes)
  endif()
  # An area whose folders others took whole holds no file of them.
  if(sources)
    list(JOIN dirs "," dirs_text)
  else()
    set(dirs_text "")
  endif()
  list(JOIN ARG_DEPS "," deps_text)
  set_property(GLOBAL APPEND PROPERTY VELMORA_FLOOR_AREAS "area|${target}|${dirs_text}|${deps_text}|${layer}")
  if(sources)
    add_library(${target} ${VELMORA_AREA_KIND} ${sources})
    if(layer STREQUAL "ground")
      # Consumers include the ground through src/; a ground folder sees its view.
      get_filename_component(folder "${dirs}" NAME)
      target_include_directories(${target} PRIVATE "${PROJECT_BINARY_DIR}/include-views/${folder}")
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

# Writes the areas and the libraries that group them, one a line, for
# tools/floors.py: "area|<target>|<folders>|<linked>|<layer>" and
# "group|<target>|<linked>".
function(velmora_write_floors file)
  get_property(lines GLOBAL PROPERTY VELMORA_FLOOR_AREAS)
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "velmora_[A-Za-z0-9_]+" found "${line}")
    list(APPEND names ${found})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(text "# written by the build (cmake/VelmoraTargets.cmake)\n")
  foreach(line IN LISTS lines)
    # An area's links as the build holds them at the end, with those added
    # after the area (VELMORA_ONE_WAY_LINKS).
    if(line MATCHES "^area\\|([^|]+)\\|([^|]*)\\|[^|]*\\|(.*)$")
      set(target "${CMAKE_MATCH_1}")
      set(folders "${CMAKE_MATCH_2}")
      set(layer "${CMAKE_MATCH_3}")
      get_target_property(kind ${target} TYPE)
      if(kind STREQUAL "INTERFACE_LIBRARY")
        get_target_property(linked ${target} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(linked ${target} LINK_LIBRARIES)
      endif()
      string(REGEX MATCHALL "velmora_[A-Za-z0-9_]+" linked "${linked}")
      list(REMOVE_ITEM linked velmora_options velmora_includes velmora_platform_includes)
      list(REMOVE_DUPLICATES linked)
      list(JOIN linked "," linked_text)
      set(line "area|${target}|${folders}|${linked_text}|${layer}")
    endif()
    string(APPEND text "${line}\n")
  endforeach()
  # The interface libraries named on the way, as what they link.
  while(names)
    list(POP_FRONT names name)
    if(NOT TARGET ${name} OR name IN_LIST written)
      continue()
    endif()
    list(APPEND written ${name})
    get_target_property(kind ${name} TYPE)
    if(NOT kind STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(linked ${name} INTERFACE_LINK_LIBRARIES)
    string(REGEX MATCHALL "velmora_[A-Za-z0-9_]+" linked "${linked}")
    list(JOIN linked "," linked_text)
    string(APPEND text "group|${name}|${linked_text}\n")
    list(APPEND names ${linked})
  endwhile()
  file(WRITE "${file}" "${text}")
endfunction()
