#pragma once
#include <string>

// Desktop applications are known by reverse-domain ids like Android packages
// ("org.example.App"); one is installed when the XDG data directories hold its
// "applications/<id>.desktop" entry.
class InstalledApps {
 public:
  // False for ids that are not a plain reverse-domain name, so no id reaches outside the
  // applications folders.
  static bool contains(const std::string& appId);
  static bool isPlainId(const std::string& appId);
};
