#pragma once
#include <string>

// The addresses of the licence and privacy policy pages: a host from the build settings and
// the page's path.
class SettingPages {
 public:
  static std::string licenseUrl();
  static std::string policyUrl();
  // host and path joined by exactly one slash.
  static std::string join(const std::string& host, const std::string& path);
};
