#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What one transfer may cost before it is given up. Zero switches the transfer and low-speed
// limits off. A default-constructed value holds the usual defaults; defaults() holds the build's
// settings (cmake/NetworkSettings.cmake), which the client starts with.
struct HttpLimits {
  long connectTimeoutSeconds = 30;
  long transferTimeoutMs = 90000;  // the whole transfer, connection included
  long lowSpeedBytesPerSecond = 64;
  long lowSpeedSeconds = 20;  // aborted when slower than the above for this long
  size_t maxBodyBytes = 64u << 20;

  // The build's settings.
  static HttpLimits defaults();
};

// A request as the worker thread sees it: plain values, nothing reference-counted, so the
// worker never touches an engine object.
struct HttpTransferJob {
  uint64_t id = 0;
  std::string url;
  bool post = false;
  std::vector<char> postBody;
  std::vector<std::string> headers;
  HttpLimits limits;
  std::string caFile;  // empty: the system's authorities
};

struct HttpTransferResult {
  uint64_t id = 0;
  bool succeeded = false;
  long statusCode = 0;  // 0 when no HTTP answer arrived (and for file://)
  std::vector<char> body;
  std::string error;  // empty on success
};

}  // namespace engine
