#pragma once
#include <string>

// The static file host the master data comes from: the build's base URL unless the shell
// names another one (the desktop's bundled content, a test server).
class FileHost {
 public:
  // Ends in "/".
  static const std::string& getBaseUrl();
  // An empty url restores the build's default.
  static void setBaseUrl(const std::string& url);
};
