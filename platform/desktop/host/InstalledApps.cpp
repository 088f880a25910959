/*
 * Finds out whether an application is installed by looking for a readable .desktop entry in the
 * XDG data directories. contains() turns down ids that fail isPlainId() before it builds a path
 * from them, then tries the user's directory before the shared ones. The environment is read again
 * on each call, so a change to it takes effect at once.
 */
#include "host/InstalledApps.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "base/Log.h"

namespace {
std::vector<std::string> dataDirectories() {
  std::vector<std::string> dirs;
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  if (home && *home) {
    dirs.push_back(home);
  } else if (user && *user) {
    dirs.push_back(std::string(user) + "/.local/share");
  }
  const char* shared = std::getenv("XDG_DATA_DIRS");
  std::string list = shared && *shared ? shared : "/usr/local/share:/usr/share";
  size_t start = 0;
  // Splits at ':' and skips empty parts: "/a::/b" gives "/a" and "/b". The last part sets `start`
  // to size + 1, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) dirs.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}
}  // namespace

bool InstalledApps::isPlainId(const std::string& appId) {
  if (appId.empty() || appId.size() > 255 || appId.front() == '.' || appId.back() == '.') return false;
  if (appId.find("..") != std::string::npos) return false;
  for (unsigned char c : appId) {
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

bool InstalledApps::contains(const std::string& appId) {
  if (!isPlainId(appId)) {
    engine::log("host: isInstalledApp: the name given is not an application id; false");
    return false;
  }
  for (const std::string& dir : dataDirectories()) {
    if (::access((dir + "/applications/" + appId + ".desktop").c_str(), R_OK) == 0) return true;
  }
  return false;
}
