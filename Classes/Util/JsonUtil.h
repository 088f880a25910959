#pragma once
#include <map>
#include <string>

#include <picojson.h>

// Reads a parsed JSON object as texts.
class JsonUtil {
 public:
  // Each member's value as picojson prints it with to_str() ("array"/"object" for nested ones).
  static std::map<std::string, std::string> getJsonMap(const picojson::object& object);
};
