#pragma once
#include <string>

class ProcessLauncher;

// Opens web addresses in the desktop's browser through xdg-open. Addresses come from the master
// data, so only http and https ones with a host and without blanks or control characters open;
// anything else is refused and logged.
class BrowserLauncher {
 public:
  explicit BrowserLauncher(ProcessLauncher& launcher) : launcher_(launcher) {}
  bool open(const std::string& url);
  // Why `url` may not be opened, or "" when it may.
  static std::string refusal(const std::string& url);

 private:
  ProcessLauncher& launcher_;
};
