#pragma once
#include <string>

#include "network/HttpTransfer.h"

namespace engine {

// A file:// request answered from the local disk by the transfer worker itself. The desktop's
// bundled file host is a folder: reading it needs neither libcurl nor the TLS, LDAP and SSH
// libraries behind it, and a start that only reads files never loads them. The answer has the
// shape of a web transfer's: the body, status 0, and the same body cap.
class LocalFileTransfer {
 public:
  // Whether `url` is a file:// address (these never reach libcurl).
  static bool handles(const std::string& url);
  // The file's bytes, or why they cannot be had.
  static HttpTransferResult run(const HttpTransferJob& job);
  // The local path a file URL names: no host or "localhost", then the path with %XX decoded and
  // any ?query or #fragment left off, as libcurl reads it. Empty when it names another host, a
  // %XX is malformed or decodes to a NUL byte, or the path is not absolute.
  static std::string pathOf(const std::string& url);
};

}  // namespace engine
