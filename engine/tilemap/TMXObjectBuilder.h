#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Value.h"
#include "tilemap/TMXLimits.h"

namespace engine {

// The attributes of one <object> element as text, empty when absent.
struct TMXRawObject {
  enum class Shape { kRectangle, kPolygon, kPolyline, kEllipse, kPoint };
  std::string id, name, type, className, x, y, width, height, rotation, gid, visible;
  Shape shape = Shape::kRectangle;
  std::string points;  // polygon or polyline
  ValueMap properties;
};

// Turns a raw object into the property map that object groups hold, converting Tiled's y-down
// coordinates into map pixels with the origin at the bottom-left.
class TMXObjectBuilder {
 public:
  // `offset` is the accumulated pixel offset of the object's layer and its groups (y down).
  TMXObjectBuilder(float mapHeightInPixels, Vec2 offset, const TMXLimits& limits);

  // False, with the reason, when the object must be left out.
  bool build(const TMXRawObject& raw, ValueMap& object, std::string& error) const;

  // "x,y x,y ..." into a list of {"x", "y"} maps.
  static bool parsePoints(const std::string& text, size_t maxPoints, ValueVector& points, std::string& error);

 private:
  bool readGeometry(const TMXRawObject& raw, ValueMap& object, std::string& error) const;
  bool readShape(const TMXRawObject& raw, ValueMap& object, std::string& error) const;

  float mapHeight_;
  Vec2 offset_;
  TMXLimits limits_;
};

// A finite decimal number taking the whole text.
bool parseTmxNumber(const std::string& text, double& value);
// A whole number: integral values as int (or 64-bit when large), others as float.
Value tmxNumberValue(double value);

}  // namespace engine
