/*
 * Splits, joins and parses small strings, and reloads sprite frames from a plist.
 */
#include "SceneBase/LayoutUtil.h"

#include <cstdlib>

#include "SceneBase/CsbUtil.h"
#include "base/Log.h"
#include "render/SpriteFrameCache.h"

void LayoutUtil::loadArmatureFile(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // The old frames go first, so that the add below reads the file's frames afresh.
  frames.removeSpriteFramesFromFile(plistPath);
  frames.addSpriteFramesWithFile(plistPath);
  engine::log("LayoutUtil::loadArmatureFile: armature %s is not supported (image %s)", configFilePath.c_str(),
              imagePath.c_str());
}

std::vector<std::string> LayoutUtil::split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : text) {
    if (c != separator) {
      current += c;
      continue;
    }
    // Two separators in a row, or one at the start, leave current empty and add nothing: "a,,b,"
    // gives "a" and "b".
    if (!current.empty()) pieces.push_back(current);
    current.clear();
  }
  // The last piece has no separator after it, so the loop has not stored it.
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

std::vector<int> LayoutUtil::split_int(const std::string& text, char separator) {
  std::vector<int> numbers;
  for (const std::string& piece : split(text, separator)) numbers.push_back(std::atoi(piece.c_str()));
  return numbers;
}

std::string LayoutUtil::comp(const std::vector<std::string>& texts) {
  std::string joined;
  // The comma goes before each text but the first: "a" and "b" give "a,b".
  for (size_t i = 0; i < texts.size(); ++i) joined += (i == 0 ? "" : ",") + texts[i];
  return joined;
}

std::string LayoutUtil::strReplace(std::string& text, const std::string& from, const std::string& to) {
  // The caller's string changes, and the result is a separate copy of it.
  text = CsbUtil::strReplace(text, from, to);
  return text;
}

void LayoutUtil::parseVer(const std::string& text, int* major, int* minor, int* patch) {
  std::string rest = text;
  // "2.10" sets major to 2 and minor to 10, then returns with patch untouched. A fourth number is
  // not read.
  for (int* out : {major, minor, patch}) {
    const size_t dot = rest.find('.');
    // Without a dot, substr takes the whole rest; a part with no leading digits reads as 0.
    const int value = std::atoi(rest.substr(0, dot).c_str());
    if (out) *out = value;
    if (dot == std::string::npos) return;
    rest = rest.substr(dot + 1);
  }
}
