# Compiler launcher, warnings and sanitizers shared by every target of the project.

find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE)
  # Checkouts in different folders share the cache: ccache rewrites paths
  # under the checkout to relative ones and leaves the build folder out of
  # the hash, and the prefix map keeps the absolute path out of the debug
  # information. Builds of two clones at the same depth then hit each other.
  # The sloppiness lets it cache the objects built on a precompiled header
  # (below): the header's macros and times may not change their result.
  set(VELMORA_CCACHE_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
    CCACHE_MAXSIZE=20G "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "${VELMORA_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${VELMORA_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMORA_CCACHE_LAUNCHER})
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
endif()

add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(VELMORA_WERROR)
  target_compile_options(velmora_options INTERFACE -Werror)
endif()

# Most of a file's compile is reading the standard headers (some 90,000
# lines a file): every target that takes these options reads them from one
# header precompiled once for the whole build (velmora_share_pch below), so a
# new file or target joins without edits. A precompiled header is some 100 MB
# in the sanitizer build: one per target made most of the build folder. Only
# standard headers go in, so each file still compiles alone
# (-DVELMORA_PCH=OFF builds without, as a check that no include is missing).
option(VELMORA_PCH "Precompile the standard headers once for the build" ON)
if(VELMORA_PCH)
  set(VELMORA_PCH_HEADERS
    <algorithm> <array> <atomic> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <deque> <filesystem> <functional> <initializer_list> <iterator> <limits> <map> <memory>
    <mutex> <new> <optional> <set> <stdexcept> <string> <string_view> <tuple> <type_traits>
    <unordered_map> <utility> <vector>)
  list(TRANSFORM VELMORA_PCH_HEADERS REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
endif()

# Every target of DIR and its subfolders that takes the project's options
# reads the build's precompiled header of its code model. Called once, last,
# from the top folder, so that the header is built with every option the
# folder gives its targets (the sanitizers' among them).
function(velmora_share_pch dir)
  if(NOT VELMORA_PCH)
    return()
  endif()
  if(NOT TARGET velmora_pch_pic)
    # A precompiled header serves only compiles of its own code model: one
    # for position-independent code (shared libraries), one for the rest.
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/velmora_pch.cpp" CONTENT "// the precompiled header's own unit\n")
    foreach(kind pic plain)
      add_library(velmora_pch_${kind} OBJECT "${PROJECT_BINARY_DIR}/generated/velmora_pch.cpp")
      target_link_libraries(velmora_pch_${kind} PRIVATE velmora_options)
      target_precompile_headers(velmora_pch_${kind} PRIVATE ${VELMORA_PCH_HEADERS})
    endforeach()
    set_target_properties(velmora_pch_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR target MATCHES "^velmora_pch_" OR NOT "velmora_options" IN_LIST links)
      continue()
    endif()
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(type MATCHES "^(SHARED|MODULE)_LIBRARY$" OR pic)
      target_precompile_headers(${target} REUSE_FROM velmora_pch_pic)
    else()
      target_precompile_headers(${target} REUSE_FROM velmora_pch_plain)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    velmora_share_pch("${sub}")
  endforeach()
endfunction()

if(VELMORA_SANITIZE)
  set(VELMORA_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Applied to every target, third-party test helpers included, so that
  # container overflow annotations agree across translation units.
  add_compile_options(${VELMORA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  # Position-dependent programs and objects with compressed debug sections
  # keep the test build within a small disk.
  add_compile_options(-gz=zlib)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>
    -Wl,--compress-debug-sections=zlib)
endif()

# ThreadSanitizer, for the threaded tests (tools/test.sh builds them in
# build/tsan). It cannot share a build with the address sanitizer. -O1 keeps
# the instrumented tests several times faster than -O0 without hiding races.
option(VELMORA_TSAN "Build with ThreadSanitizer" OFF)
if(VELMORA_TSAN)
  if(VELMORA_SANITIZE)
    message(FATAL_ERROR "VELMORA_TSAN and VELMORA_SANITIZE exclude each other")
  endif()
  # Boost.Asio uses fences, which the sanitizer does not model; gcc warns of
  # that at each use.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()

# The libFuzzer build of fuzz/ (tools/fuzz.sh builds it in build/fuzz): clang
# with the address and undefined behaviour sanitizers and the fuzzer's
# coverage in every object of the game. A pointer overflow stays recoverable
# so that fuzz/ubsan-suppressions.txt can silence the one report inside
# RapidJSON's headers; halt_on_error=1 still stops at every other report.
option(VELMORA_FUZZ "Build the libFuzzer program of fuzz/ (clang only)" OFF)
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-16)")
  endif()
  if(VELMORA_SANITIZE OR VELMORA_TSAN)
    message(FATAL_ERROR "VELMORA_FUZZ brings its own sanitizers: leave VELMORA_SANITIZE and VELMORA_TSAN off")
  endif()
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow)
  add_link_options(-fsanitize=address,undefined -no-pie -Wl,--compress-debug-sections=zlib)
endif()
