/*
 * Turns a body list into cached body definitions and builds physics bodies from them on request.
 * Loading reads the file into a ValueMap, runs a fresh BodyReader over each dictionary entry of
 * "bodies" and stores the definitions that pass under their names; an entry that fails is dropped
 * whole. Areas, moments and the masses of single polygons are worked out while reading, so
 * building a body later only passes the stored numbers on. The cache holds one reference to each
 * definition, a definition owns its fixtures and a fixture its polygons. A name must be loaded
 * before a body can be requested by it.
 */
#include "Game/PEShapeCache.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

namespace {

PEShapeCache* instance = nullptr;

// The shape editor's circle area uses this value of pi.
constexpr double kEditorPi = 3.1415927;

// "{x,y}" with optional blanks; both numbers finite.
bool pointFromString(const std::string& text, Vec2& point) {
  // On failure the point may already hold a new x, so callers must not use it; here they drop the
  // whole definition.
  const char* p = text.c_str();
  auto skipBlanks = [&p] {
    while (*p == ' ' || *p == '\t') ++p;
  };
  // Reads one number and moves p past it only when it is finite. The second check is for values
  // that fit a double but not a float, such as 1e39.
  auto number = [&p](float& out) {
    char* end = nullptr;
    double value = std::strtod(p, &end);
    if (end == p || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    p = end;
    return std::isfinite(out);
  };
  skipBlanks();
  if (*p++ != '{') return false;
  skipBlanks();
  if (!number(point.x)) return false;
  skipBlanks();
  if (*p++ != ',') return false;
  skipBlanks();
  if (!number(point.y)) return false;
  skipBlanks();
  if (*p++ != '}') return false;
  skipBlanks();
  // Text after the closing brace makes the point invalid: "{1,2} " passes, "{1,2}x" does not.
  return *p == '\0';
}

// Reads one body entry, checking that every key is there with the kind the format gives it.
class BodyReader {
 public:
  // Stops at the first fault and leaves def partly filled, so after false the caller must discard
  // it and may ask error() for the reason.
  bool read(const ValueMap& body, BodyDef& def) {
    if (!point(body, "anchorpoint", def.anchorPoint)) return false;
    const ValueVector* fixtures = nullptr;
    if (!array(body, "fixtures", fixtures)) return false;
    float mass = 0, moment = 0;
    for (size_t i = 0; i < fixtures->size(); ++i) {
      // Put in front of any failure message from here on, so a bad key is reported with its
      // fixture, counted from 0.
      context_ = "fixture " + std::to_string(i) + ": ";
      auto* fixture = new FixtureData();
      // Handed to def before it is read, so that releasing def also frees a fixture whose reading
      // fails.
      def.fixtures.push_back(fixture);
      const ValueMap* entry = nullptr;
      if (!asMap((*fixtures)[i], entry) || !readFixture(*entry, *fixture)) return false;
      mass += fixture->mass;
      moment = fixture->momentum;  // the last fixture's moment, not a sum
    }
    def.mass = mass;
    def.momentum = moment;
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool readFixture(const ValueMap& f, FixtureData& fixture) {
    std::string type;
    // The chain ends at the first key that fails, which is therefore the one named in the error.
    if (!real(f, "friction", fixture.friction) || !real(f, "elasticity", fixture.elasticity) ||
        !real(f, "mass", fixture.mass) || !point(f, "surface_velocity", fixture.surfaceVelocity) ||
        !integer(f, "layers", fixture.layers) || !integer(f, "group", fixture.group) ||
        !integer(f, "collision_type", fixture.collisionType) || !boolean(f, "isSensor", fixture.isSensor) ||
        !string(f, "fixture_type", type)) {
      return false;
    }
    if (type == "POLYGON") {
      fixture.fixtureType = FixtureData::kFixtureTypePolygon;
      if (!readPolygons(f, fixture)) return false;
    } else if (type == "CIRCLE") {
      fixture.fixtureType = FixtureData::kFixtureTypeCircle;
      const ValueMap* circle = nullptr;
      if (!map(f, "circle", circle) || !real(*circle, "radius", fixture.radius) ||
          !point(*circle, "position", fixture.center)) {
        return false;
      }
      // Multiplied as doubles and rounded to float once at the end; radius 10 gives about 314.159.
      fixture.area = static_cast<float>(static_cast<double>(fixture.radius) * kEditorPi * fixture.radius);
    }
    // Any other type stays a polygon fixture without polygons.
    computeMoments(fixture);
    return true;
  }

  // Fills the polygons with their vertices and areas. Their masses and moments have to wait for
  // computeMoments, because each share depends on the total area.
  bool readPolygons(const ValueMap& f, FixtureData& fixture) {
    const ValueVector* polygons = nullptr;
    if (!array(f, "polygons", polygons)) return false;
    double fixtureArea = 0;
    for (const Value& entry : *polygons) {
      if (entry.getType() != Value::Type::kVector) return fail("\"polygons\" holds something that is not a list");
      auto* polygon = new Polygon();
      fixture.polygons.push_back(polygon);
      const ValueVector& points = entry.asValueVector();
      polygon->numVertices = static_cast<int>(points.size());
      // Sized beforehand so that each point can be parsed straight into its slot.
      polygon->vertices.assign(points.size(), Vec2());
      for (size_t j = 0; j < points.size(); ++j) {
        if (points[j].getType() != Value::Type::kString ||
            !pointFromString(points[j].asString(), polygon->vertices[j])) {
          return fail("a polygon vertex is not a point");
        }
      }
      polygon->area = polygonArea(polygon->vertices);
      fixtureArea += polygon->area;
    }
    fixture.area = static_cast<float>(fixtureArea);
    return true;
  }

  // Positive for vertex lists that run clockwise (y up), as the editor writes them.
  static float polygonArea(const std::vector<Vec2>& v) {
    // Shoelace formula, with the last vertex joined to the first. The clockwise square (0,0),
    // (0,2), (2,2), (2,0) adds 0 + 4 + 4 + 0 = 8 and gives 4; the reverse order gives -4. An empty
    // list skips the loop and gives 0.
    double twice = 0;
    for (size_t j = 0; j < v.size(); ++j) {
      const Vec2& a = v[j];
      const Vec2& b = v[(j + 1) % v.size()];
      twice += static_cast<double>(b.x) * a.y - static_cast<double>(a.x) * b.y;
    }
    return static_cast<float>(twice / 2);
  }

  // Needs the fixture's type, mass and area to be set already.
  static void computeMoments(FixtureData& fixture) {
    fixture.momentum = 0;
    // The area is the divisor below; a fixture without area, such as one of an unknown type, keeps
    // a moment of 0.
    if (fixture.area == 0) return;
    if (fixture.fixtureType == FixtureData::kFixtureTypeCircle) {
      fixture.momentum =
          engine::PhysicsShape::momentForCircle(fixture.mass, fixture.radius, fixture.radius, fixture.center);
      return;
    }
    for (Polygon* polygon : fixture.polygons) {
      // Each polygon gets mass in proportion to its area: with areas 30 and 10 and a fixture mass
      // of 8, the shares are 6 and 2. The moments of the parts then add up to the fixture's.
      polygon->mass = polygon->area * fixture.mass / fixture.area;
      polygon->momentum = engine::PhysicsShape::momentForPolygon(polygon->mass, polygon->vertices, Vec2::ZERO);
      fixture.momentum += polygon->momentum;
    }
  }

  // Typed lookups; each failure names the key.
  bool fail(const std::string& what) {
    error_ = context_ + what;
    return false;
  }
  const Value* find(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
  }
  bool missing(const char* key, const char* kind) {
    return fail(std::string("\"") + key + "\" missing or not " + kind);
  }
  bool real(const ValueMap& m, const char* key, float& out) {
    const Value* v = find(m, key);
    // Accepts integers too, since a whole number may be stored as one; infinities and NaN count as
    // missing.
    if (!v || (v->getType() != Value::Type::kFloat && v->getType() != Value::Type::kInt) ||
        !std::isfinite(v->asFloat())) {
      return missing(key, "a number");
    }
    out = v->asFloat();
    return true;
  }
  // The value under `key` when it is of `type`; otherwise nullptr, with the failure recorded.
  const Value* typed(const ValueMap& m, const char* key, Value::Type type, const char* kind) {
    const Value* v = find(m, key);
    if (v && v->getType() == type) return v;
    missing(key, kind);
    return nullptr;
  }
  bool integer(const ValueMap& m, const char* key, int& out) {
    const Value* v = typed(m, key, Value::Type::kInt, "an integer");
    if (v) out = v->asInt();
    return v != nullptr;
  }
  bool boolean(const ValueMap& m, const char* key, bool& out) {
    const Value* v = typed(m, key, Value::Type::kBool, "a boolean");
    if (v) out = v->asBool();
    return v != nullptr;
  }
  bool string(const ValueMap& m, const char* key, std::string& out) {
    const Value* v = typed(m, key, Value::Type::kString, "a string");
    if (v) out = v->asString();
    return v != nullptr;
  }
  bool point(const ValueMap& m, const char* key, Vec2& out) {
    const Value* v = find(m, key);
    if (!v || v->getType() != Value::Type::kString || !pointFromString(v->asString(), out)) {
      return missing(key, "a point \"{x,y}\"");
    }
    return true;
  }
  // The pointer handed out refers into m, as in array() and asMap(), so it lasts only as long as
  // the dictionary being read.
  bool map(const ValueMap& m, const char* key, const ValueMap*& out) {
    const Value* v = typed(m, key, Value::Type::kMap, "a dictionary");
    if (v) out = &v->asValueMap();
    return v != nullptr;
  }
  bool array(const ValueMap& m, const char* key, const ValueVector*& out) {
    const Value* v = typed(m, key, Value::Type::kVector, "an array");
    if (v) out = &v->asValueVector();
    return v != nullptr;
  }
  bool asMap(const Value& v, const ValueMap*& out) {
    if (v.getType() != Value::Type::kMap) return fail("not a dictionary");
    out = &v.asValueMap();
    return true;
  }

  std::string context_;
  std::string error_;
};

// Null when "bodies" is absent or not a dictionary. The result points into the argument, which
// must outlive it.
const ValueMap* bodiesOf(const ValueMap& dictionary) {
  auto it = dictionary.find("bodies");
  return it != dictionary.end() && it->second.getType() == Value::Type::kMap ? &it->second.asValueMap() : nullptr;
}

// When ok comes back true, bodiesOf() on the returned dictionary is not null; callers depend on
// that.
ValueMap readBodyList(const std::string& plist, bool& ok) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  ok = files.isFileExist(plist);
  if (!ok) {
    engine::log("PEShapeCache: body list \"%s\" not found", plist.c_str());
    return ValueMap();
  }
  ValueMap dictionary = files.getValueMapFromFile(plist);
  ok = bodiesOf(dictionary) != nullptr;
  if (!ok) engine::log("PEShapeCache: \"%s\" is not a body list (no \"bodies\" dictionary)", plist.c_str());
  return dictionary;
}

}  // namespace

FixtureData::~FixtureData() {
  for (Polygon* polygon : polygons) polygon->release();
}

BodyDef::~BodyDef() {
  for (FixtureData* fixture : fixtures) fixture->release();
}

PEShapeCache* PEShapeCache::getInstance() {
  // Created on first use, and again on the first call after destroyInstance.
  if (!instance) {
    instance = new PEShapeCache();
    instance->init();
  }
  return instance;
}

void PEShapeCache::destroyInstance() {
  if (instance) instance->release();
  instance = nullptr;
}

// Definitions are held as plain pointers, so the map would not release them by itself.
PEShapeCache::~PEShapeCache() { removeAllBodys(); }

bool PEShapeCache::addBodysWithFile(const std::string& plist) {
  bool ok = false;
  ValueMap dictionary = readBodyList(plist, ok);
  return ok && addBodysWithDictionary(dictionary);
}

bool PEShapeCache::addBodysWithFileOnce(const std::string& plist) {
  if (filesRead.count(plist)) return true;
  // Only a successful read is remembered, so a file that failed is tried again on the next call.
  // Skipped bodies do not count as failure.
  if (!addBodysWithFile(plist)) return false;
  filesRead.insert(plist);
  return true;
}

bool PEShapeCache::addBodysWithDictionary(const ValueMap& dictionary) {
  const ValueMap* bodies = bodiesOf(dictionary);
  if (!bodies) return false;
  auto metadata = dictionary.find("metadata");
  // Missing metadata only causes a log line; the entries are still checked key by key.
  if (metadata == dictionary.end() || metadata->second.getType() != Value::Type::kMap ||
      engine::valueAt(metadata->second.asValueMap(), "format").getType() != Value::Type::kInt) {
    engine::log("PEShapeCache: body list without \"metadata\" / \"format\"; read anyway");
  }
  for (const auto& [name, entry] : *bodies) {
    // One reference is created here and either released on failure or passed on to storeBodyDef. A
    // new reader per entry keeps one body's error text out of the next.
    auto* def = new BodyDef();
    BodyReader reader;
    if (entry.getType() != Value::Type::kMap || !reader.read(entry.asValueMap(), *def)) {
      engine::log("PEShapeCache: body \"%s\": %s, skipped", name.c_str(),
                  entry.getType() != Value::Type::kMap ? "not a dictionary" : reader.error().c_str());
      def->release();
      continue;
    }
    storeBodyDef(name, def);
  }
  return true;
}

// Takes over the caller's reference to bodyDef. A definition already stored under the name is
// emptied and released first.
void PEShapeCache::storeBodyDef(const std::string& name, BodyDef* bodyDef) {
  auto it = bodyDefs.find(name);
  if (it != bodyDefs.end()) {
    safeReleaseBodyDef(it->second);
    it->second->release();
    it->second = bodyDef;
    return;
  }
  bodyDefs.emplace(name, bodyDef);
}

bool PEShapeCache::removeBodysWithFile(const std::string& plist) {
  // Forgotten before the file is read, so addBodysWithFileOnce loads it again even if this removal
  // fails.
  filesRead.erase(plist);
  bool ok = false;
  ValueMap dictionary = readBodyList(plist, ok);
  if (!ok) return false;
  for (const auto& entry : *bodiesOf(dictionary)) {
    // Matching is by name alone: a definition that another file stored under the same name goes
    // too. Names not cached are passed over.
    auto it = bodyDefs.find(entry.first);
    if (it == bodyDefs.end()) continue;
    safeReleaseBodyDef(it->second);
    it->second->release();
    bodyDefs.erase(it);
  }
  return true;
}

bool PEShapeCache::removeAllBodys() {
  // Without this, addBodysWithFileOnce would report success for files whose bodies are gone.
  filesRead.clear();
  for (auto& entry : bodyDefs) {
    safeReleaseBodyDef(entry.second);
    entry.second->release();
  }
  bodyDefs.clear();
  return true;
}

// Empties the definition but does not release it; callers do that next. Clearing both lists
// matters, because the destructors release whatever is still in them and would release these parts
// a second time. Anyone still holding the definition sees it without fixtures.
bool PEShapeCache::safeReleaseBodyDef(BodyDef* bodyDef) {
  if (!bodyDef) return true;
  for (FixtureData* fixture : bodyDef->fixtures) {
    for (Polygon* polygon : fixture->polygons) {
      polygon->vertices.clear();
      polygon->vertices.shrink_to_fit();
      polygon->numVertices = 0;
      polygon->release();
    }
    fixture->polygons.clear();
    fixture->release();
  }
  bodyDef->fixtures.clear();
  return true;
}

// The caller gets no reference of its own; the definition is emptied when its name is replaced or
// removed.
BodyDef* PEShapeCache::getBodyDef(const std::string& name) const {
  auto it = bodyDefs.find(name);
  return it == bodyDefs.end() ? nullptr : it->second;
}

engine::PhysicsBody* PEShapeCache::getPhysicsBodyByName(const std::string& name) {
  BodyDef* def = getBodyDef(name);
  if (!def) {
    engine::log("PEShapeCache: no body named \"%s\"", name.c_str());
    return nullptr;
  }
  engine::PhysicsBody* body = engine::PhysicsBody::create(def->mass, def->momentum);
  if (!body) return nullptr;
  // Every shape made from a fixture gets that fixture's group, so all polygons of one fixture
  // share it.
  auto addShape = [&](engine::PhysicsShape* shape, int group) {
    if (!shape) return;  // refused by the engine, which logged why
    shape->setGroup(group);
    body->addShape(shape, true);
  };
  for (FixtureData* fixture : def->fixtures) {
    // Density 0: the body keeps the list's mass and moment.
    const engine::PhysicsMaterial material(0, fixture->elasticity, fixture->friction);
    if (fixture->fixtureType == FixtureData::kFixtureTypeCircle) {
      addShape(engine::PhysicsShape::createCircle(fixture->radius, material, fixture->center), fixture->group);
    } else if (fixture->fixtureType == FixtureData::kFixtureTypePolygon) {
      // One shape per polygon; a fixture without polygons adds none, and the body is still
      // returned.
      for (Polygon* polygon : fixture->polygons) {
        addShape(engine::PhysicsShape::createPolygon(polygon->vertices, material, Vec2::ZERO), fixture->group);
      }
    }
  }
  return body;
}
