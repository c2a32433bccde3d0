# The application package (package/): its layouts, animations and lists are
# checked in; its pictures and sounds are made into the same folder by
# tools/package from package/pictures.txt and package/sounds.txt (git ignores
# them). The host uses the folder as its resource root by default.

set(VELMORA_PACKAGE_DIR "${PROJECT_SOURCE_DIR}/package")
set(VELMORA_CAPTION_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")
find_program(VELMORA_OGGENC oggenc REQUIRED)

add_executable(velmora_make_package "${PROJECT_SOURCE_DIR}/tools/package/MakePackage.cpp")
target_link_libraries(velmora_make_package PRIVATE PNG::PNG Freetype::Freetype velmora_options)
# Only for the header-only PNG encoder it shares with the engine.
target_include_directories(velmora_make_package PRIVATE "${PROJECT_SOURCE_DIR}/platform")

# Every listed file is a product of the step, so that a deleted picture is
# made again; a change of a list configures again to read the names.
set(made)
foreach(list pictures.txt sounds.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VELMORA_PACKAGE_DIR}/${list}")
  # UTF-8, or a line with a Japanese caption splits into a bogus second name.
  file(STRINGS "${VELMORA_PACKAGE_DIR}/${list}" lines REGEX "^[^# \t]" ENCODING UTF-8)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^ \t]+" name "${line}")
    list(APPEND made "${VELMORA_PACKAGE_DIR}/${name}")
  endforeach()
endforeach()

set(stamp "${PROJECT_BINARY_DIR}/package/made.stamp")
add_custom_command(OUTPUT "${stamp}"
  BYPRODUCTS ${made}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/package"
  COMMAND velmora_make_package --package "${VELMORA_PACKAGE_DIR}" --font "${VELMORA_CAPTION_FONT}"
    --oggenc "${VELMORA_OGGENC}" --stamp "${stamp}"
  DEPENDS velmora_make_package "${VELMORA_PACKAGE_DIR}/pictures.txt" "${VELMORA_PACKAGE_DIR}/sounds.txt"
  COMMENT "Making the pictures and sounds of the application package"
  VERBATIM)
add_custom_target(velmora_package ALL DEPENDS "${stamp}")

# A program that runs on the package: its link waits for the package, its
# compiles do not (so the package is made beside them).
set(VELMORA_PACKAGE_STAMP "${stamp}")
function(velmora_link_needs_package target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${VELMORA_PACKAGE_STAMP}")
endfunction()
