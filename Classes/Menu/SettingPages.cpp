/*
 * Builds page addresses from configured hosts, whether or not the host ends in a slash.
 */
#include "Menu/SettingPages.h"

#include "BuildSettings.h"

std::string SettingPages::licenseUrl() { return join(build_settings::kLicenseHost, "/tavisu.html"); }

std::string SettingPages::policyUrl() { return join(build_settings::kPolicyHost, "/tavisu/index.html"); }

std::string SettingPages::join(const std::string& host, const std::string& path) {
  // "h//" and "/a" give "h/a"; an empty host gives "/a".
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  return base + "/" + path.substr(start);
}
