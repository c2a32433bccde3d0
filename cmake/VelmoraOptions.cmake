# Compiler launcher, warnings and sanitizers shared by every target of the project.

find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VELMORA_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VELMORA_CCACHE}")
endif()

add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(VELMORA_WERROR)
  target_compile_options(velmora_options INTERFACE -Werror)
endif()

if(VELMORA_SANITIZE)
  set(VELMORA_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Applied to every target, third-party test helpers included, so that
  # container overflow annotations agree across translation units.
  add_compile_options(${VELMORA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
