/*
 * Flattens the top level of a parsed JSON object into a text map ordered by key, logging each
 * pair.
 */
#include "Util/JsonUtil.h"

#include "base/Log.h"

std::map<std::string, std::string> JsonUtil::getJsonMap(const picojson::object& object) {
  std::map<std::string, std::string> texts;
  for (const auto& member : object) {
    const std::string text = member.second.to_str();
    engine::log("v  %s %s", member.first.c_str(), text.c_str());
    texts[member.first] = text;
  }
  return texts;
}
