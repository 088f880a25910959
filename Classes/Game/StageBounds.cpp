/*
 * Checks the places a stage map names against the field plus its margin, and the number of its
 * parts against a budget. Both entry points share one traversal, walk, which hands each fault to a
 * visitor whose answer decides whether the part stays. faultsOf walks a copy, collects the faults
 * and keeps the parts; limit walks the stage itself, logs them and lets the parts go. Places are
 * checked before the count. fieldPartOf stands apart: it clips a box to the bare field, without
 * the margin.
 */
#include "Game/StageBounds.h"

#include <algorithm>
#include <functional>

#include "Game/StageMap.h"
#include "base/Log.h"

namespace {

bool has(const engine::ValueMap& map, const char* key) { return map.find(key) != map.end(); }
float numberAt(const engine::ValueMap& map, const char* key) { return engine::valueAt(map, key).asFloat(); }
int idOf(const engine::ValueMap& map) { return has(map, "id") ? engine::valueAt(map, "id").asInt() : 0; }

std::string placeText(float x, float y) { return engine::formatString("(%g, %g)", x, y); }

// "" when every place of the polygon is inside.
std::string polygonFault(const StagePolygon& polygon, const char* kind) {
  // Vertices are offsets from the polygon's position, so each is added to it before the check, and
  // the first fault found is the one returned. A polygon at x 1400 with a vertex at x 100 has a
  // point at 1500, beyond the limit of 960 + 512 = 1472.
  const engine::Vec2& at = polygon.position;
  if (!StageBounds::isPlaceInside(at.x, at.y))
    return std::string(kind) + " at " + placeText(at.x, at.y) + " lies outside the field";
  for (const engine::Vec2& vertex : polygon.vertices) {
    if (!StageBounds::isPlaceInside(at.x + vertex.x, at.y + vertex.y)) {
      return std::string(kind) + " at " + placeText(at.x, at.y) + " has a point at " +
             placeText(at.x + vertex.x, at.y + vertex.y) + ", outside the field";
    }
  }
  return "";
}

// A box: its place and its far corner.
std::string rectFault(const engine::Rect& box, const std::string& kind) {
  const std::string what = kind + " at " + placeText(box.origin.x, box.origin.y);
  if (!StageBounds::isPlaceInside(box.origin.x, box.origin.y)) return what + " lies outside the field";
  // Two opposite corners are enough: the other two combine the same x and y values, and each axis
  // is checked on its own.
  const float right = box.getMaxX(), top = box.getMaxY();
  if (!StageBounds::isPlaceInside(right, top))
    return what + " reaches " + placeText(right, top) + ", outside the field";
  return "";
}

// A gimmick: its box, a pendulum's pivot and a moving half's destination.
std::string objectFault(const engine::ValueMap& object, const std::string& kind) {
  const float x = numberAt(object, "x"), y = numberAt(object, "y");
  const std::string what = kind + " at " + placeText(x, y);
  const std::string boxFault =
      rectFault(engine::Rect(x, y, numberAt(object, "width"), numberAt(object, "height")), kind);
  if (!boxFault.empty()) return boxFault;
  // A pendulum hangs from a pivot its thread's length above its place.
  if (has(object, "threadLength")) {
    // The pivot can be outside although the box is inside: y 1000 with a thread of 600 gives 1600,
    // above the limit of 1056 + 512 = 1568.
    const float pivot = y + numberAt(object, "threadLength");
    if (!StageBounds::isPlaceInside(x, pivot))
      return what + " hangs from " + placeText(x, pivot) + ", outside the field";
  }
  if (has(object, "destinationX") || has(object, "destinationY")) {
    const float toX = numberAt(object, "destinationX"), toY = numberAt(object, "destinationY");
    if (!StageBounds::isPlaceInside(toX, toY)) return what + " moves to " + placeText(toX, toY) + ", outside the field";
  }
  return "";
}

std::string kindOf(const engine::ValueMap& gimmick) {
  const std::string type = engine::valueAt(gimmick, "type").asString();
  return type.empty() ? "a gimmick" : "\"" + type + "\"";
}

// Told of every fault and what limiting does about it; returns whether the part stays.
using Visit = std::function<bool(int objectId, const std::string& fault, const char* consequence)>;

// The fault function returns the text and writes the part's id through its pointer. The visitor is
// asked only about faulty parts, and its false erases the part. The remaining parts keep their
// order, so a later cut still drops those that come last in the map.
template <typename Part, typename FaultOf>
void visitParts(std::vector<Part>* parts, FaultOf faultOf, const Visit& visit) {
  parts->erase(std::remove_if(parts->begin(), parts->end(),
                              [&](const Part& part) {
                                int id = 0;
                                const std::string fault = faultOf(part, &id);
                                return !fault.empty() && !visit(id, fault, "left out");
                              }),
               parts->end());
}

// What is past the budget goes, in the order walls, outlines, areas, gimmicks.
template <typename Part>
int cut(std::vector<Part>* parts, int* budget) {
  // With a budget of 10 and 12 parts, the first 10 stay, 2 is returned and the budget falls to 0,
  // so a list cut after that is emptied. Since kept never exceeds the size, the resize only
  // shrinks.
  const int kept = std::min(*budget, static_cast<int>(parts->size()));
  const int dropped = static_cast<int>(parts->size()) - kept;
  parts->resize(static_cast<size_t>(kept));
  *budget -= kept;
  return dropped;
}

// The map id of the first part past the budget, in the order they are cut.
int firstPastBudget(const StageMap& stage) {
  // The lists are treated as one long sequence, and the index loses the size of each list it
  // passes. With 100 walls, 100 outlines, 20 wind areas and 10 trigger areas, 256 comes down to
  // 26, which is the 27th gimmick. The result is 0 when that gimmick has no id.
  size_t index = StageBounds::kMaxParts;
  for (const auto* polygons : {&stage.walls, &stage.outlines}) {
    if (index < polygons->size()) return (*polygons)[index].objectId;
    index -= polygons->size();
  }
  if (index < stage.windAreas.size()) return stage.windAreas[index].objectId;
  index -= stage.windAreas.size();
  if (index < stage.triggerAreas.size()) return stage.triggerAreas[index].objectId;
  index -= stage.triggerAreas.size();
  return index < stage.gimmicks.size() ? idOf(stage.gimmicks[index]) : 0;
}

void walk(StageMap* stage, const Visit& visit, bool trim) {
  // The character start has only an x, so a y of 0, which is always inside, makes the check depend
  // on x alone. The visitor is asked only when there is a fault, and its false clears the flag and
  // not the coordinate.
  if (stage->hasCharacterPlace && !StageBounds::isPlaceInside(stage->characterX, 0) &&
      !visit(0, "the character start at x " + engine::formatString("%g", stage->characterX) + " lies outside the field",
             "the character stays where the layout puts it")) {
    stage->hasCharacterPlace = false;
  }
  auto polygonFaultOf = [](const char* kind) {
    return [kind](const StagePolygon& polygon, int* id) {
      *id = polygon.objectId;
      return polygonFault(polygon, kind);
    };
  };
  visitParts(&stage->walls, polygonFaultOf("a wall"), visit);
  visitParts(&stage->outlines, polygonFaultOf("an outline"), visit);
  auto areaFaultOf = [](const char* kind) {
    return [kind](const auto& area, int* id) {
      *id = area.objectId;
      return rectFault(area.rect, std::string("a ") + kind);
    };
  };
  visitParts(&stage->windAreas, areaFaultOf("windArea"), visit);
  visitParts(&stage->triggerAreas, areaFaultOf("movingTriggerArea"), visit);
  visitParts(
      &stage->gimmicks,
      [](const engine::ValueMap& gimmick, int* id) {
        *id = idOf(gimmick);
        return objectFault(gimmick, kindOf(gimmick));
      },
      visit);

  // When limiting, the faulty parts are already gone here and do not use up the budget; when only
  // reporting, the visitor has kept them and they count too.
  const size_t parts = stage->walls.size() + stage->outlines.size() + stage->windAreas.size() +
                       stage->triggerAreas.size() + stage->gimmicks.size();
  if (parts <= static_cast<size_t>(StageBounds::kMaxParts)) return;
  const std::string fault =
      engine::formatString("the map places %zu gimmicks, walls, outlines and areas; a stage holds at most %d", parts,
                           StageBounds::kMaxParts);
  if (!trim) {
    // Reporting removes nothing, so the fault names the part where the budget runs out, and the
    // visitor's answer is not needed.
    visit(firstPastBudget(*stage), fault, "");
    return;
  }
  int budget = StageBounds::kMaxParts;
  int dropped = cut(&stage->walls, &budget) + cut(&stage->outlines, &budget);
  dropped += cut(&stage->windAreas, &budget) + cut(&stage->triggerAreas, &budget) + cut(&stage->gimmicks, &budget);
  // The formatted text lives only until this call returns, so a visitor must not keep the pointer
  // to the consequence.
  visit(0, fault, engine::formatString("the last %d are left out", dropped).c_str());
}

}  // namespace

bool StageBounds::isPlaceInside(float x, float y) {
  // The limits are -512 to 1472 for x and -512 to 1568 for y, edges included. The test is phrased
  // as what must hold, because a comparison with NaN is false.
  return x >= -kMargin && x <= kFieldWidth + kMargin && y >= -kMargin && y <= kFieldHeight + kMargin;
}

std::vector<StageBounds::Fault> StageBounds::faultsOf(const StageMap& stage) {
  std::vector<Fault> faults;
  StageMap copy = stage;
  walk(
      &copy,
      [&faults](int id, const std::string& fault, const char*) {
        faults.push_back({id, fault});
        return true;
      },
      false);
  return faults;
}

void StageBounds::limit(StageMap* stage) {
  walk(
      stage,
      [](int id, const std::string& fault, const char* consequence) {
        // An id of 0 stands for a part without one, so the object prefix is dropped.
        engine::log("StageBounds: %s%s; %s", id ? engine::formatString("object %d: ", id).c_str() : "", fault.c_str(),
                    consequence);
        return false;
      },
      true);
}

engine::Rect StageBounds::fieldPartOf(const engine::Rect& box, const engine::Vec2& position) {
  // Subtracting the position moves the field's edges into the wall's own coordinates. For a wall
  // at x 900 with a box from -50 to 200, the right edge becomes min(200, 960 - 900) = 60, so -50
  // to 60 remains.
  const float minX = std::max(box.getMinX(), -position.x);
  const float minY = std::max(box.getMinY(), -position.y);
  const float maxX = std::min(box.getMaxX(), kFieldWidth - position.x);
  const float maxY = std::min(box.getMaxY(), kFieldHeight - position.y);
  // Written so that NaN gives the empty box too.
  if (!(maxX > minX && maxY > minY)) return engine::Rect();
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}
