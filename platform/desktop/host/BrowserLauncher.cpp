/*
 * Checks an address and, when refusal() finds nothing against it, hands it to xdg-open as a single
 * argument.
 */
#include "host/BrowserLauncher.h"

#include <strings.h>

#include "base/Log.h"
#include "host/ProcessLauncher.h"

namespace {
size_t schemeLength(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    size_t length = std::char_traits<char>::length(scheme);
    if (url.size() >= length && strncasecmp(url.c_str(), scheme, length) == 0) return length;
  }
  return 0;
}

// The address as it can stand in one log line.
std::string printable(const std::string& url) {
  std::string out = url.substr(0, 200);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}
}  // namespace

std::string BrowserLauncher::refusal(const std::string& url) {
  size_t start = schemeLength(url);
  if (start == 0) return "only http and https addresses open";
  // The unsigned type matters: bytes from 0x80 up would be negative in a signed char and be
  // refused as control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return "the address holds a blank or a control character";
  }
  size_t hostEnd = url.find_first_of("/?#", start);
  if ((hostEnd == std::string::npos ? url.size() : hostEnd) == start) return "the address has no host";
  return "";
}

bool BrowserLauncher::open(const std::string& url) {
  std::string why = refusal(url);
  if (!why.empty()) {
    engine::log("host: browser refused \"%s\": %s", printable(url).c_str(), why.c_str());
    return false;
  }
  engine::log("host: browser %s", url.c_str());
  return launcher_.spawn({"xdg-open", url});
}
