#pragma once
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "physics/PhysicsMaterial.h"

namespace engine {

class PhysicsBody;
struct PhysicsShapeNative;

// One collision shape of a body, in the body's own coordinates (pixels, y up). A polygon
// outline may be concave: it is kept as convex pieces. Every factory checks its geometry and,
// for input it cannot use (numbers that are not finite, fewer than three distinct corners, a
// zero-length segment, a radius that is not positive), logs the reason and returns nullptr, so
// nothing degenerate ever reaches the physics library.
class PhysicsShape : public Ref {
 public:
  enum class Type { kCircle, kBox, kPolygon, kEdgeSegment, kEdgeChain };

  static PhysicsShape* createCircle(float radius, const PhysicsMaterial& material = kDefaultPhysicsMaterial,
                                    const Vec2& offset = Vec2::ZERO);
  // Centred on `offset`.
  static PhysicsShape* createBox(const Size& size, const PhysicsMaterial& material = kDefaultPhysicsMaterial,
                                 const Vec2& offset = Vec2::ZERO);
  // Any simple outline, either winding; `offset` moves every point.
  static PhysicsShape* createPolygon(const std::vector<Vec2>& points,
                                     const PhysicsMaterial& material = kDefaultPhysicsMaterial,
                                     const Vec2& offset = Vec2::ZERO);
  // A segment with rounded ends, `radius` thick on each side. Edges have no area and no mass.
  static PhysicsShape* createEdgeSegment(const Vec2& a, const Vec2& b,
                                         const PhysicsMaterial& material = kDefaultPhysicsMaterial, float radius = 1);
  // Consecutive segments through the points (repeated points are dropped).
  static PhysicsShape* createEdgeChain(const std::vector<Vec2>& points,
                                       const PhysicsMaterial& material = kDefaultPhysicsMaterial, float radius = 1);

  ~PhysicsShape() override;

  // Moments of inertia as the physics library computes them. A ring (inner 0 for a disc) about a
  // centre at `offset`; a polygon of any winding whose vertices are moved by `offset`. Where the
  // formula has no value (no area) the moment is 0.
  static float momentForCircle(float mass, float innerRadius, float outerRadius, const Vec2& offset);
  static float momentForPolygon(float mass, const std::vector<Vec2>& points, const Vec2& offset);

  Type getType() const { return type_; }
  PhysicsBody* getBody() const { return body_; }

  // A body counts a shape's mass when the shape is added; later changes of density leave the
  // body's mass as it is.
  const PhysicsMaterial& getMaterial() const { return material_; }
  void setMaterial(const PhysicsMaterial& material);
  float getDensity() const { return material_.density; }
  void setDensity(float density);
  float getRestitution() const { return material_.restitution; }
  void setRestitution(float restitution);
  float getFriction() const { return material_.friction; }
  void setFriction(float friction);

  float getArea() const { return area_; }
  // density × area.
  float getMass() const { return material_.density * area_; }
  // The moment of inertia of getMass() about the body's origin.
  float getMoment() const;
  // The same for a given mass spread evenly over the shape.
  float momentForMass(float mass) const;
  // Circle centre; centroid of a polygon; midpoint of an edge's extent.
  Vec2 getCenter() const;
  float getRadius() const { return radius_; }
  // Convex pieces for boxes and polygons (counter-clockwise), two-point segments for edges,
  // the centre alone for a circle.
  const std::vector<std::vector<Vec2>>& getPieces() const { return pieces_; }
  // Distance from the body's origin to the farthest point of the shape.
  float getBoundingRadius() const;

  // Shapes that share a non-zero group never collide with each other.
  void setGroup(int group);
  int getGroup() const { return group_; }
  // Two shapes collide when each one's category meets the other's collision mask. A contact
  // is reported to listeners when either one's category meets the other's contact-test mask.
  void setCategoryBitmask(int mask);
  int getCategoryBitmask() const { return categoryMask_; }
  void setCollisionBitmask(int mask);
  int getCollisionBitmask() const { return collisionMask_; }
  void setContactTestBitmask(int mask) { contactTestMask_ = mask; }
  int getContactTestBitmask() const { return contactTestMask_; }
  // A sensor reports contacts but never pushes.
  void setSensor(bool sensor);
  bool isSensor() const { return sensor_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  bool init() { return true; }

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;

  PhysicsShape(Type type, const PhysicsMaterial& material);
  static PhysicsShape* make(Type type, const PhysicsMaterial& material, std::vector<std::vector<Vec2>> pieces,
                            float radius);
  void computeArea();
  // Builds the library's shapes on the body, or removes them.
  void attachNative(PhysicsBody* body);
  void detachNative();
  void applyMaterial();
  void applyFilter();

  Type type_;
  PhysicsMaterial material_;
  std::vector<std::vector<Vec2>> pieces_;
  float radius_ = 0;
  float area_ = 0;
  int group_ = 0;
  int categoryMask_ = -1;
  int collisionMask_ = -1;
  int contactTestMask_ = 0;
  bool sensor_ = false;
  int tag_ = 0;
  PhysicsBody* body_ = nullptr;
  std::unique_ptr<PhysicsShapeNative> native_;
};

}  // namespace engine
