#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {

// An object layer. Each object is a property map: "id", "name", "type", "x", "y" (the object's
// bottom-left corner in map pixels, origin at the map's bottom-left, y up), "width", "height",
// "rotation", "gid" for tile objects, "points" / "polylinePoints" (lists of {"x", "y"} maps
// relative to the object, y down, as in the file), "ellipse" / "point" flags, and the object's
// custom properties.
class TMXObjectGroup {
 public:
  TMXObjectGroup(std::string name, ValueMap properties, ValueVector objects, Vec2 offset);

  const std::string& getGroupName() const { return name_; }
  const ValueMap& getProperties() const { return properties_; }
  const Value& getProperty(const std::string& name) const { return valueAt(properties_, name); }
  const ValueVector& getObjects() const { return objects_; }
  // The first object with that name; empty when there is none.
  ValueMap getObject(const std::string& name) const;
  // The layer's pixel offset (x right, y down as in the file), already applied to the objects.
  const Vec2& getPositionOffset() const { return offset_; }

 private:
  std::string name_;
  ValueMap properties_;
  ValueVector objects_;
  Vec2 offset_;
};

}  // namespace engine
