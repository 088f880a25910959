/*
 * Holds the base URL in a function-local static, built on first use; setBaseUrl replaces it and
 * appends a missing slash unless it is empty.
 */
#include "MasterData/FileHost.h"

#include "BuildSettings.h"

namespace {
std::string& baseUrl() {
  static std::string url = build_settings::kFileHostUrl;
  return url;
}
}  // namespace

const std::string& FileHost::getBaseUrl() { return baseUrl(); }

void FileHost::setBaseUrl(const std::string& url) {
  baseUrl() = url.empty() ? std::string(build_settings::kFileHostUrl) : url;
  if (!baseUrl().empty() && baseUrl().back() != '/') baseUrl() += '/';
}
