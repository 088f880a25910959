#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/Value.h"

namespace engine {
class PhysicsBody;
}

// One convex polygon of a polygon fixture.
class Polygon : public engine::Ref {
 public:
  std::vector<engine::Vec2> vertices;
  int numVertices = 0;
  float area = 0;
  float mass = 0;
  float momentum = 0;
};

// One fixture of a body definition, as the body list describes it.
class FixtureData : public engine::Ref {
 public:
  enum kFixtureType { kFixtureTypePolygon = 0, kFixtureTypeCircle = 1 };

  ~FixtureData() override;

  int fixtureType = kFixtureTypePolygon;
  float mass = 0;
  float elasticity = 0;
  float friction = 0;
  engine::Vec2 surfaceVelocity;  // kept, not applied
  int collisionType = 0;         // kept, not applied
  int group = 0;
  int layers = 0;  // kept, not applied
  float area = 0;
  float momentum = 0;
  bool isSensor = false;  // kept, not applied
  engine::Vec2 center;
  float radius = 0;
  std::vector<Polygon*> polygons;  // owned
};

// A named body of the body list.
class BodyDef : public engine::Ref {
 public:
  ~BodyDef() override;

  engine::Vec2 anchorPoint;            // kept, not applied
  std::vector<FixtureData*> fixtures;  // owned, in file order
  float mass = 0;                      // the sum of the fixtures' masses
  float momentum = 0;                  // the last fixture's moment
};

// The body list written by the shape editor ("game_res/physics/tavisu.plist"): named body
// definitions, and fresh physics bodies built from them on request. A process-wide singleton.
class PEShapeCache : public engine::Ref {
 public:
  static PEShapeCache* getInstance();
  // Forgets the cache; the next getInstance starts empty.
  static void destroyInstance();

  bool init() { return true; }
  ~PEShapeCache() override;

  // Adds one definition per entry of "bodies", replacing definitions of the same name. A body
  // whose entry lacks a key or has one of the wrong kind is logged by name and skipped, and a
  // definition it would have replaced stays. False when the file cannot be read as a body list.
  bool addBodysWithFile(const std::string& plist);
  bool addBodysWithDictionary(const engine::ValueMap& dictionary);
  // addBodysWithFile the first time a file is asked for: the game asks for its body list with
  // every body it builds, and reads it once. Again after the file's bodies were removed.
  bool addBodysWithFileOnce(const std::string& plist);
  // Frees the cached definitions of the bodies the file names.
  bool removeBodysWithFile(const std::string& plist);
  bool removeAllBodys();
  void reset() { removeAllBodys(); }
  bool safeReleaseBodyDef(BodyDef* bodyDef);

  // A new body, attached to no node; nullptr (logged) for a name that is not cached.
  engine::PhysicsBody* getPhysicsBodyByName(const std::string& name);
  // The cached definition, or nullptr.
  BodyDef* getBodyDef(const std::string& name) const;

 private:
  void storeBodyDef(const std::string& name, BodyDef* bodyDef);

  std::unordered_map<std::string, BodyDef*> bodyDefs;  // owned
  std::unordered_set<std::string> filesRead;
};
