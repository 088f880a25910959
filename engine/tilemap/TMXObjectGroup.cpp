/*
 * Keeps one object layer's data as given and finds objects by name in list order, so an earlier
 * object hides later ones with the same name.
 */
#include "tilemap/TMXObjectGroup.h"

#include <utility>

namespace engine {

TMXObjectGroup::TMXObjectGroup(std::string name, ValueMap properties, ValueVector objects, Vec2 offset)
    : name_(std::move(name)), properties_(std::move(properties)), objects_(std::move(objects)), offset_(offset) {}

ValueMap TMXObjectGroup::getObject(const std::string& name) const {
  for (const Value& object : objects_) {
    const ValueMap& map = object.asValueMap();
    if (valueAt(map, "name").asString() == name) return map;
  }
  return ValueMap();
}

}  // namespace engine
