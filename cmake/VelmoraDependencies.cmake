# Every dependency comes from the system's packages (tools/install-deps.sh installs them).

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(tinyxml2 REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(Boost 1.74 REQUIRED)
# The desktop host's --window.
find_package(SDL2 REQUIRED)

pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(VORBISIDEC REQUIRED IMPORTED_TARGET vorbisidec)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

if(NOT TARGET RapidJSON::RapidJSON)
  add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
  target_include_directories(RapidJSON::RapidJSON INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
endif()

# What the game's own code links beside the platform layer.
add_library(velmora_game_deps INTERFACE)
target_link_libraries(velmora_game_deps INTERFACE
  PkgConfig::SQLCIPHER PkgConfig::VORBISIDEC PkgConfig::OGG PkgConfig::MINIZIP
  RapidJSON::RapidJSON tinyxml2::tinyxml2 ZLIB::ZLIB OpenSSL::Crypto Threads::Threads)
# The SQLCipher header declares sqlite3_key only with the codec switch on.
target_compile_definitions(velmora_game_deps INTERFACE SQLITE_HAS_CODEC)
