# The Japanese font file the game opens before asking fontconfig: fontconfig's start-up (reading
# every configuration file and font cache) costs several milliseconds of every launch. Empty, or
# a file that is gone when the game runs, falls back to fontconfig.
find_file(TAVISU_FONT_FILE_FOUND NAMES ipaexg.ttf fonts-japanese-gothic.ttf
          PATHS /usr/share/fonts/opentype/ipaexfont-gothic /usr/share/fonts/truetype NO_DEFAULT_PATH)
if(NOT TAVISU_FONT_FILE_FOUND)
  set(TAVISU_FONT_FILE_FOUND "")
endif()
set(TAVISU_FONT_FILE "${TAVISU_FONT_FILE_FOUND}" CACHE STRING "Japanese font file tried before fontconfig")
if(TAVISU_FONT_FILE MATCHES "[\"\\\\]")
  message(FATAL_ERROR "TAVISU_FONT_FILE must not contain quotes or backslashes: '${TAVISU_FONT_FILE}'")
endif()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/FontSettings.h CONTENT [[
#pragma once
// Generated from cmake/FontSettings.cmake; change the cache variable, not this file.
#define TAVISU_FONT_FILE "@TAVISU_FONT_FILE@"
]] @ONLY)
