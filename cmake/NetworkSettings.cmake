# Limits of the HTTP client: what a request may cost before it is given up. A host that
# accepts and never answers, or trickles bytes, must not hold the game on one screen for ever.
set(TAVISU_HTTP_CONNECT_TIMEOUT_SECONDS "30" CACHE STRING "Default connection time-out of an HTTP request (seconds)")
set(TAVISU_HTTP_TRANSFER_TIMEOUT_SECONDS "90" CACHE STRING "Whole-transfer limit of an HTTP request, connection included (seconds)")
set(TAVISU_HTTP_LOW_SPEED_BYTES "64" CACHE STRING "A transfer slower than this many bytes per second ...")
set(TAVISU_HTTP_LOW_SPEED_SECONDS "20" CACHE STRING "... for this many seconds in a row is aborted")
set(TAVISU_HTTP_MAX_BODY_BYTES "67108864" CACHE STRING "Largest response body accepted (bytes)")

foreach(setting CONNECT_TIMEOUT_SECONDS TRANSFER_TIMEOUT_SECONDS LOW_SPEED_BYTES LOW_SPEED_SECONDS MAX_BODY_BYTES)
  if(NOT TAVISU_HTTP_${setting} MATCHES "^[0-9]+$")
    message(FATAL_ERROR "TAVISU_HTTP_${setting} must be a whole number, not '${TAVISU_HTTP_${setting}}'")
  endif()
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/NetworkSettings.h CONTENT [[
#pragma once
// Generated from cmake/NetworkSettings.cmake; change the cache variables, not this file.
#define TAVISU_HTTP_CONNECT_TIMEOUT_SECONDS @TAVISU_HTTP_CONNECT_TIMEOUT_SECONDS@L
#define TAVISU_HTTP_TRANSFER_TIMEOUT_SECONDS @TAVISU_HTTP_TRANSFER_TIMEOUT_SECONDS@L
#define TAVISU_HTTP_LOW_SPEED_BYTES @TAVISU_HTTP_LOW_SPEED_BYTES@L
#define TAVISU_HTTP_LOW_SPEED_SECONDS @TAVISU_HTTP_LOW_SPEED_SECONDS@L
#define TAVISU_HTTP_MAX_BODY_BYTES @TAVISU_HTTP_MAX_BODY_BYTES@ULL
]] @ONLY)
