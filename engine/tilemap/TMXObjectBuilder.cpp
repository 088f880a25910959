/*
 * Converts the raw text of one map object into the property map that object groups hold, and
 * provides the number parsing used across the TMX code. build runs the geometry first, then the
 * shape, then the name, type and visibility, and adds custom properties last, so that they find
 * the built-in keys already taken. The first bad value ends the build with a reason in `error`.
 */
#include "tilemap/TMXObjectBuilder.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tilemap/TMXLayer.h"

namespace engine {

// Whitespace around the number is allowed, so " 12 " passes, while "", "12px" and "nan" fail.
// `value` may have been written even when the result is false.
bool parseTmxNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an older ERANGE would make a good
  // number fail.
  errno = 0;
  value = std::strtod(begin, &end);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  return end != begin && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

Value tmxNumberValue(double value) {
  // Below this bound a double holds every whole number exactly. 5 becomes an int, 3000000000 a
  // 64-bit integer, and 2.5 stays a double.
  if (value == std::floor(value) && std::fabs(value) < 9.0e15) {
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      return Value(static_cast<int>(value));
    }
    return Value(static_cast<long long>(value));
  }
  return Value(value);
}

TMXObjectBuilder::TMXObjectBuilder(float mapHeightInPixels, Vec2 offset, const TMXLimits& limits)
    : mapHeight_(mapHeightInPixels), offset_(offset), limits_(limits) {}

// Splits at whitespace, then each pair at its first comma; "1,2,3" fails because "2,3" is not a
// number. Empty text gives no points and true, so the caller checks the minimum.
bool TMXObjectBuilder::parsePoints(const std::string& text, size_t maxPoints, ValueVector& points, std::string& error) {
  points.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
    if (i == text.size()) break;
    size_t end = text.find_first_of(" \n\r\t", i);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(i, end - i);
    i = end;
    size_t comma = pair.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !parseTmxNumber(pair.substr(0, comma), x) ||
        !parseTmxNumber(pair.substr(comma + 1), y)) {
      error = "bad point \"" + pair + "\"";
      return false;
    }
    // Tested before adding, so exactly maxPoints points are accepted.
    if (points.size() == maxPoints) {
      error = "more than " + std::to_string(maxPoints) + " points";
      return false;
    }
    points.push_back(Value(ValueMap{{"x", tmxNumberValue(x)}, {"y", tmxNumberValue(y)}}));
  }
  return true;
}

// On false, `object` may be partly filled and must not be used.
bool TMXObjectBuilder::build(const TMXRawObject& raw, ValueMap& object, std::string& error) const {
  object.clear();
  if (!readGeometry(raw, object, error) || !readShape(raw, object, error)) return false;
  object["name"] = Value(raw.name);
  // Tiled 1.9 renamed the object's "type" to "class"; maps of either age read the same.
  object["type"] = Value(raw.type.empty() ? raw.className : raw.type);
  // Left out when the file does not say; any text but "0" counts as visible.
  if (!raw.visible.empty()) object["visible"] = Value(raw.visible != "0");
  // Custom properties add to what the file's attributes say; they never replace the geometry,
  // and they fill in a name or type only when the attributes left it empty.
  for (const auto& [key, value] : raw.properties) {
    auto it = object.find(key);
    if (it == object.end()) {
      object.emplace(key, value);
    } else if ((key == "name" || key == "type") && it->second.asString().empty()) {
      it->second = value;
    }
  }
  return true;
}

bool TMXObjectBuilder::readGeometry(const TMXRawObject& raw, ValueMap& object, std::string& error) const {
  double x = 0, y = 0, width = 0, height = 0, rotation = 0, id = 0;
  const std::pair<const std::string*, double*> numbers[] = {
      {&raw.x, &x},  {&raw.y, &y}, {&raw.width, &width}, {&raw.height, &height}, {&raw.rotation, &rotation},
      {&raw.id, &id}};
  // Absent attributes are skipped and keep the 0 set above.
  for (const auto& [text, value] : numbers) {
    if (!text->empty() && !parseTmxNumber(*text, *value)) {
      error = "bad number \"" + *text + "\"";
      return false;
    }
  }
  if (width < 0 || height < 0) {
    error = "negative size";
    return false;
  }
  // The offset is y down like the file, so it is added before y is turned around.
  double fileY = y + offset_.y;
  if (!raw.gid.empty()) {
    double gid = 0;
    if (!parseTmxNumber(raw.gid, gid) || gid < 0 || gid > 0xFFFFFFFFu || gid != std::floor(gid)) {
      error = "bad gid \"" + raw.gid + "\"";
      return false;
    }
    // Only the tile id is stored; the flag bits are dropped.
    object["gid"] = Value(static_cast<int>(static_cast<uint32_t>(gid) & ~TMXLayer::kFlagsMask));
  } else {
    // A tile object's y is already its bottom edge; any other object's y is its top edge.
    fileY += height;
  }
  object["id"] = tmxNumberValue(id);
  object["x"] = Value(static_cast<float>(x + offset_.x));
  // With a map 640 high, a rectangle at y 64 and height 32 has its bottom edge at 96 and gets y
  // 544. A tile object with y 96 gets the same.
  object["y"] = Value(static_cast<float>(mapHeight_ - fileY));
  object["width"] = Value(static_cast<float>(width));
  object["height"] = Value(static_cast<float>(height));
  if (!raw.rotation.empty()) object["rotation"] = Value(static_cast<float>(rotation));
  return true;
}

// A rectangle adds no key. Polygons and polylines use different keys, so readers can tell closed
// shapes from open ones.
bool TMXObjectBuilder::readShape(const TMXRawObject& raw, ValueMap& object, std::string& error) const {
  using Shape = TMXRawObject::Shape;
  if (raw.shape == Shape::kEllipse) object["ellipse"] = Value(true);
  if (raw.shape == Shape::kPoint) object["point"] = Value(true);
  if (raw.shape != Shape::kPolygon && raw.shape != Shape::kPolyline) return true;
  ValueVector points;
  if (!parsePoints(raw.points, limits_.maxPolygonPoints, points, error)) return false;
  const bool polygon = raw.shape == Shape::kPolygon;
  // A closed shape needs three points, a line two.
  const size_t needed = polygon ? 3 : 2;
  if (points.size() < needed) {
    error = std::string(polygon ? "polygon" : "polyline") + " with fewer than " + std::to_string(needed) + " points";
    return false;
  }
  object[polygon ? "points" : "polylinePoints"] = Value(std::move(points));
  return true;
}

}  // namespace engine
