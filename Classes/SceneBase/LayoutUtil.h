#pragma once
#include <string>
#include <vector>

#include "scene/Node.h"

// Small string and list helpers, and the armature sprite-sheet loader.
class LayoutUtil : public engine::Node {
 public:
  static bool isEmpty(const std::vector<engine::Node*>& nodes) { return nodes.empty(); }
  // Reloads the sprite frames of plistPath. The engine has no armature animation, so the
  // armature configuration is only logged.
  static void loadArmatureFile(const std::string& imagePath, const std::string& plistPath,
                               const std::string& configFilePath);
  // The pieces between separator characters, empty pieces left out.
  static std::vector<std::string> split(const std::string& text, char separator);
  // The same pieces, each read as a decimal integer (0 when it has no leading digits).
  static std::vector<int> split_int(const std::string& text, char separator);
  // Joined with ","; the list must not be empty.
  static std::string comp(const std::vector<std::string>& texts);
  // Replaces in text itself and returns the result.
  static std::string strReplace(std::string& text, const std::string& from, const std::string& to);
  // Up to three dot-separated integers; a null output is skipped, outputs past the last dot are
  // left as they are.
  static void parseVer(const std::string& text, int* major, int* minor, int* patch);
};
