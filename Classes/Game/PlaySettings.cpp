/*
 * Fills the ball and drawing-line settings from a JSON text, or only the line settings from the
 * game master when the text is empty. setData parses the document and readGroup copies the known
 * keys of each group, so whatever is absent or unusable keeps its earlier value.
 */
#include "Game/PlaySettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Manager/GameManager.h"
#include "base/BoundedJson.h"
#include "base/Log.h"

namespace {

// Pairs a JSON key with the setting it fills, so one loop serves both groups.
struct Member {
  const char* key;
  float PlaySettings::*field;
};

// A number or a decimal text; false for anything else (a typo must not zero the ball's mass).
bool readNumber(const picojson::value& value, double* out) {
  if (value.is<double>()) {
    *out = value.get<double>();
    return std::isfinite(*out);
  }
  if (!value.is<std::string>()) return false;
  const std::string& text = value.get<std::string>();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old error would reject a good
  // number. The checks below refuse "12px", "" and "1e999".
  errno = 0;
  *out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && errno == 0 && std::isfinite(*out);
}

void readGroup(const picojson::object& root, const char* group, const std::vector<Member>& members,
               PlaySettings* settings) {
  // A group that is absent or not an object is passed over without a log line.
  auto found = root.find(group);
  if (found == root.end() || !found->second.is<picojson::object>()) return;
  const picojson::object& values = found->second.get<picojson::object>();
  for (const Member& member : members) {
    auto value = values.find(member.key);
    if (value == values.end()) continue;
    double number = 0;
    if (!readNumber(value->second, &number)) {
      engine::log("PlaySettings: \"%s\".\"%s\" is not a number; default kept", group, member.key);
      continue;
    }
    settings->*member.field = static_cast<float>(number);
  }
}

}  // namespace

void PlaySettings::setData(const std::string& json) {
  if (json.empty()) {
    copyMasterLine();
    return;
  }
  picojson::value document;
  const std::string error = engine::BoundedJson::parse(json, &document);
  // Text that does not parse changes nothing; the master's values are not used as a substitute.
  if (!error.empty()) {
    engine::log("err: %s", error.c_str());
    return;
  }
  if (!document.is<picojson::object>()) return;
  const picojson::object& root = document.get<picojson::object>();
  readGroup(
      root, "ball",
      {{"radius", &PlaySettings::ballRadius}, {"mass", &PlaySettings::ballMass}, {"moment", &PlaySettings::ballMoment}},
      this);
  readGroup(root, "drawingLine",
            {{"width", &PlaySettings::lineWidth},
             {"density", &PlaySettings::lineDensity},
             {"restitution", &PlaySettings::lineRestitution},
             {"friction", &PlaySettings::lineFriction}},
            this);
}

// The ball's radius, mass and moment are left as they are.
void PlaySettings::copyMasterLine() {
  const GameMaster& master = GameManager::getInstance()->gameMaster;
  lineWidth = master.drawingLineWidth;
  lineDensity = master.drawingLineDensity;
  lineRestitution = master.drawingLineRestitution;
  lineFriction = master.drawingLineFriction;
}
