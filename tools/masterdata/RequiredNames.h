#pragma once
#include <string>
#include <vector>

namespace masterdata {

// The words and named parameters that the game's code looks up by name. Content without one
// of them leaves a screen without its text or a placement without its value.
class RequiredNames {
 public:
  static const std::vector<std::string>& words();
  static const std::vector<std::string>& parameters();
  // Words the game opens in the browser: http or https addresses ("banner_url" may be empty,
  // which hides the banner).
  static const std::vector<std::string>& addressWords();
};

}  // namespace masterdata
