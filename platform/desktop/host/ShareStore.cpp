/*
 * Saves shares and photos as files under the writable directory. freshStem() makes the folder and
 * picks an unused name without extension; copyPicture() then adds the picture's own extension to
 * that stem. The check and the write are separate steps, so the name is free only as long as
 * nothing else writes to the folder in between.
 */
#include "host/ShareStore.h"

#include <cctype>

#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "host/LocalTime.h"

using engine::FileUtils;

namespace {
// The picture's extension when it is a plain one, else "png".
std::string extensionOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: "/a.b/pic" has no extension and counts as
  // "png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "png";
  std::string ext = path.substr(dot + 1);
  if (ext.empty() || ext.size() > 5) return "png";
  for (char& c : ext) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return "png";
    // Lower case, so "IMG.JPG" is saved as ".jpg".
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return ext;
}
}  // namespace

std::string ShareStore::freshStem(const std::string& folder, const std::string& tag,
                                  const std::vector<std::string>& extensions) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string dir = files.getWritablePath() + folder + "/";
  if (!files.createDirectory(dir)) return "";
  const std::string base = dir + formatLocalTime(engine::Clock::now(), "%Y%m%d-%H%M%S") + "-" + tag;
  const auto taken = [&](const std::string& stem) {
    for (const auto& ext : extensions) {
      if (files.isFileExist(stem + "." + ext)) return true;
    }
    return false;
  };
  std::string stem = base;
  // Names within the same second get a number: after "...-twitter" come "...-twitter-2" and
  // "...-twitter-3".
  for (int n = 2; taken(stem); ++n) stem = base + "-" + std::to_string(n);
  return stem;
}

bool ShareStore::copyPicture(const std::string& from, const std::string& stem) {
  bool ok = false;
  engine::Bytes picture = FileUtils::getInstance().getDataFromFile(from, &ok);
  if (!ok) {
    engine::log("host: share picture %s cannot be read", from.c_str());
    return false;
  }
  const std::string to = stem + "." + extensionOf(from);
  if (!FileUtils::getInstance().writeDataToFile(picture, to)) return false;
  engine::log("host: picture saved as %s", to.c_str());
  return true;
}

bool ShareStore::share(const std::string& service, const std::string& text, const std::string& imagePath) {
  // Both extensions are checked together so that the text and its picture can share one stem. With
  // no picture named, "png" is checked as well.
  const std::string stem = freshStem(kSharesFolder, service, {"txt", extensionOf(imagePath)});
  if (stem.empty()) {
    engine::log("host: %s share not saved: the shares folder cannot be made", service.c_str());
    return false;
  }
  bool ok = FileUtils::getInstance().writeStringToFile(text, stem + ".txt");
  if (ok) engine::log("host: %s share saved as %s.txt", service.c_str(), stem.c_str());
  // copyPicture() stands first in the condition so that the picture is tried even when the text
  // could not be written.
  if (!imagePath.empty()) ok = copyPicture(imagePath, stem) && ok;
  return ok;
}

bool ShareStore::saveToPhotos(const std::string& imagePath) {
  const std::string stem = freshStem(kPhotosFolder, "photo", {extensionOf(imagePath)});
  return !stem.empty() && copyPicture(imagePath, stem);
}
