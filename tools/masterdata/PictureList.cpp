/*
 * Reads path patterns from a list file, then fills in a character's picture number and reports the
 * paths that are not regular files in the resource folder.
 */
#include "PictureList.h"

#include <filesystem>
#include <sstream>

#include "TextFile.h"

namespace masterdata {
namespace {

std::string trimmed(const std::string& text) {
  // Lines are split at "\n" alone, so the "\r" of a Windows line ending has to be removed here.
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string expand(std::string pattern, long long pictureNumber) {
  const std::string placeholder = "{n}";
  for (size_t at = pattern.find(placeholder); at != std::string::npos; at = pattern.find(placeholder, at)) {
    std::string number = std::to_string(pictureNumber);
    pattern.replace(at, placeholder.size(), number);
    // Stepping past the inserted digits ensures the search goes on in the unread rest of the
    // pattern.
    at += number.size();
  }
  return pattern;
}

}  // namespace

bool PictureList::read(const std::string& path, Diagnostics& diagnostics) {
  path_ = path;
  entries_.clear();
  std::string text;
  if (!TextFile::read(path, &text)) {
    diagnostics.error(path, 0, "the list of required pictures cannot be read");
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  const std::string effectPrefix = "effect:";
  while (std::getline(lines, line)) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    Entry entry;
    entry.effectOnly = line.compare(0, effectPrefix.size(), effectPrefix) == 0;
    // The second trim lets "effect: a.png" and "effect:a.png" give the same pattern.
    entry.pattern = trimmed(entry.effectOnly ? line.substr(effectPrefix.size()) : line);
    entries_.push_back(entry);
  }
  return true;
}

std::vector<std::string> PictureList::missingFor(long long characterId, bool hasEffect,
                                                 const std::string& resourcesDir) const {
  std::vector<std::string> missing;
  for (const Entry& entry : entries_) {
    if (entry.effectOnly && !hasEffect) continue;
    // Character 1 has picture number 0, so "face_{n}.png" becomes "face_0.png".
    std::string name = expand(entry.pattern, characterId - 1);
    std::error_code code;
    // With the error code overload a failed lookup does not throw; the path counts as missing.
    if (!std::filesystem::is_regular_file(std::filesystem::path(resourcesDir) / name, code)) missing.push_back(name);
  }
  return missing;
}

}  // namespace masterdata
