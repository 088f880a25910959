/*
 * Checks a layout against the files it names and gathers the problems as text. validateFile parses
 * the file itself instead of asking LayoutReader, so it reads the current contents and leaves the
 * reader's cache alone. FileCheck then works in a fixed order: its constructor gathers the frame
 * names of the sheets, checkNode tests the tree and gathers node names, and checkTracks compares
 * the timeline with both sets.
 */
#include "layout/LayoutValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/FileUtils.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutParser.h"

namespace engine {

namespace {

class FileCheck {
 public:
  // Keeps references to both arguments, so they must outlive the check. Problems are appended
  // straight to the caller's list.
  FileCheck(const LayoutFile& layout, std::vector<std::string>& problems) : layout_(layout), problems_(problems) {
    for (const std::string& sheet : layout.spriteSheets) readSheet(sheet);
  }

  void checkNode(const NodeData& node) {
    const ValueMap& p = node.properties;
    const std::string name = valueAt(p, "name").asString();
    if (!name.empty()) names_.insert(name);
    for (const char* key : {"image", "normal", "pressed", "disabled", "on", "off", "background", "backgroundImage"}) {
      const std::string picture = valueAt(p, key).asString();
      if (!picture.empty()) checkPicture(name, picture);
    }
    // Only sheets listed by this layout count, even if another layout's sheet would supply the
    // frame at run time.
    const std::string frame = valueAt(p, "frame").asString();
    if (!frame.empty() && !frames_.count(frame))
      report("node \"" + name + "\": sprite frame \"" + frame + "\" not in any sheet");
    if (node.type == "Sprite" && frame.empty() && valueAt(p, "image").asString().empty())
      report("node \"" + name + "\": a Sprite needs \"image\" or \"frame\"");
    const std::string file = valueAt(p, "file").asString();
    if ((node.type == "Instance" || node.type == "ParticleSystem") && !fileExists(file))
      report("node \"" + name + "\": file \"" + file + "\" not found");
    for (const NodeData& child : node.children) checkNode(child);
  }

  void checkTracks() {
    for (const TimelineTrack& track : layout_.timeline->tracks) {
      // An empty node name is accepted. Names inside an instanced layout are not known here, since
      // checkNode does not descend into instances.
      if (!track.node.empty() && !names_.count(track.node))
        report("timeline track names node \"" + track.node + "\", which the layout does not have");
      if (track.property != TrackProperty::kSpriteFrame) continue;
      for (const KeyFrame& key : track.frames) {
        // A sprite frame key may hold either a frame name or a picture file, so a name found in no
        // sheet is tried as a file.
        if (!frames_.count(key.text)) checkPicture(track.node, key.text);
      }
    }
  }

 private:
  void report(const std::string& what) { problems_.push_back(layout_.name + ": " + what); }

  bool fileExists(const std::string& file) const {
    return LayoutParser::isSafeResourcePath(file) && FileUtils::getInstance().isFileExist(file);
  }

  void checkPicture(const std::string& node, const std::string& picture) {
    if (frames_.count(picture) || fileExists(picture)) return;
    report("node \"" + node + "\": picture \"" + picture + "\" not found");
  }

  void readSheet(const std::string& sheet) {
    if (!fileExists(sheet)) return report("sprite sheet \"" + sheet + "\" not found");
    ValueMap map = FileUtils::getInstance().getValueMapFromFile(sheet);
    for (const auto& [frame, entry] : valueAt(map, "frames").asValueMap()) frames_.insert(frame);
  }

  const LayoutFile& layout_;
  std::vector<std::string>& problems_;
  std::set<std::string> frames_, names_;
};

}  // namespace

std::vector<std::string> LayoutValidator::validateFile(const std::string& file) {
  std::vector<std::string> problems;
  bool ok = false;
  const std::string json =
      LayoutParser::isSafeResourcePath(file) ? FileUtils::getInstance().getStringFromFile(file, &ok) : "";
  if (!ok) return {file + ": not found or refused"};
  std::string error;
  auto layout = LayoutParser::parse(json, file, error);
  if (!layout) return {file + ": " + error};
  for (const std::string& warning : layout->warnings) problems.push_back(file + ": " + warning);
  FileCheck check(*layout, problems);
  check.checkNode(layout->root);
  check.checkTracks();
  return problems;
}

std::vector<std::string> LayoutValidator::findLayoutFiles(const std::string& resourceRoot) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a root that cannot be opened gives an empty list, and a failed step ends
  // the walk with the files found so far.
  for (fs::recursive_directory_iterator it(resourceRoot, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".csb")
      files.push_back(fs::relative(it->path(), resourceRoot).generic_string());
  }
  // Directory order is unspecified; sorting keeps reports the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> LayoutValidator::validateAll(const std::string& resourceRoot) {
  std::vector<std::string> problems;
  for (const std::string& file : findLayoutFiles(resourceRoot)) {
    auto found = validateFile(file);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace engine
