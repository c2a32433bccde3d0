# Build settings of the game, compiled into generated/settings/BuildSettings.h.
# The defaults point at the local stand-in game server; the program may
# override each one at run time (see platform/settings/Settings.h).

set(VELMORA_API_HOST "127.0.0.1:8000" CACHE STRING "API host name (with port), without scheme")
set(VELMORA_DOWNLOAD_HOST "127.0.0.1:8001" CACHE STRING "Download host name (with port), without scheme")
set(VELMORA_REALTIME_HOST "127.0.0.1" CACHE STRING "Real-time host name, without scheme or port")
set(VELMORA_APP_VERSION "1.0.0" CACHE STRING "Application version text")

# Keys are never written into the sources: when none is given, the first
# configure of a build directory draws one and keeps it in that directory's cache.
set(VELMORA_DATABASE_KEY "" CACHE STRING "Key of the local databases: 11 lower-case letters and digits")
set(VELMORA_OFFERWALL_KEY "" CACHE STRING "Offer-wall SDK key: 60 letters, digits and hyphens")
if(VELMORA_DATABASE_KEY STREQUAL "")
  string(RANDOM LENGTH 11 ALPHABET "abcdefghijklmnopqrstuvwxyz0123456789" key)
  set(VELMORA_DATABASE_KEY "${key}" CACHE STRING "Key of the local databases: 11 lower-case letters and digits" FORCE)
endif()
if(VELMORA_OFFERWALL_KEY STREQUAL "")
  string(RANDOM LENGTH 60 ALPHABET "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-" key)
  set(VELMORA_OFFERWALL_KEY "${key}" CACHE STRING "Offer-wall SDK key: 60 letters, digits and hyphens" FORCE)
endif()
if(NOT VELMORA_DATABASE_KEY MATCHES "^[a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9]$")
  message(FATAL_ERROR "VELMORA_DATABASE_KEY must be 11 lower-case letters and digits")
endif()

foreach(var VELMORA_API_HOST VELMORA_DOWNLOAD_HOST VELMORA_REALTIME_HOST VELMORA_APP_VERSION
            VELMORA_DATABASE_KEY VELMORA_OFFERWALL_KEY)
  if("${${var}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${var} must not hold quotes or backslashes")
  endif()
endforeach()

configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in"
  "${PROJECT_BINARY_DIR}/generated/settings/BuildSettings.h" @ONLY)

add_library(velmora_generated_settings INTERFACE)
target_include_directories(velmora_generated_settings INTERFACE "${PROJECT_BINARY_DIR}/generated")
