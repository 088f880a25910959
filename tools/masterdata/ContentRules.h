#pragma once
#include "Diagnostics.h"
#include "MasterContent.h"

namespace masterdata {

// The checks that span rows and tables: values the game reads in one fixed form (dates,
// versions, rarities, keyword letters), references between tables, and the words and
// parameters the game looks up by name.
class ContentRules {
 public:
  // `appVersion`: the version of the app being built; records that need a later version are
  // reported, since this build will not offer them.
  static void check(const MasterContent& content, const std::string& appVersion, Diagnostics& diagnostics);

  // "%Y-%m-%d %H:%M:%S" with a real calendar date and time.
  static bool isDate(const std::string& text);
  // Dotted decimal parts, such as "1.0.2".
  static bool isVersion(const std::string& text);
  // `version` is not newer than `appVersion`, part by part, a missing part counting as 0.
  static bool isOfferedIn(const std::string& version, const std::string& appVersion);
  // Every letter is one the keyword screen accepts (the U+3000 to U+3FFF block).
  static bool isTypableKeyword(const std::string& keyword);
};

}  // namespace masterdata
