#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"

namespace masterdata {

// The resource files every character needs, read from a list file: one path per line,
// relative to the resource folder, where "{n}" stands for the character's picture number
// (its id minus 1). A line starting with "effect:" applies only to characters whose effect
// flag is set. Blank lines and lines starting with '#' are skipped.
class PictureList {
 public:
  bool read(const std::string& path, Diagnostics& diagnostics);
  // The paths, for one character, that do not exist under resourcesDir.
  std::vector<std::string> missingFor(long long characterId, bool hasEffect, const std::string& resourcesDir) const;
  const std::string& path() const { return path_; }

 private:
  struct Entry {
    std::string pattern;
    bool effectOnly = false;
  };
  std::string path_;
  std::vector<Entry> entries_;
};

}  // namespace masterdata
