#pragma once
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsShape.h"

namespace engine {

class Node;
class PhysicsWorld;
struct PhysicsBodyNative;

// A rigid body: shapes plus mass, moment and motion. Dynamic bodies are moved by the world and
// move their node; other bodies follow their node, and one whose node moves pushes dynamic bodies
// as a moving solid. Coordinates are the scene's (pixels, y up); rotations are degrees, clockwise
// positive, like the nodes'.
//
// A body attached to a node joins the physics world of the node's scene at the world's next
// step, leaves it when the node leaves that scene and is removed when the node is destroyed.
// Its shapes are given in the orientation the node has when the body is attached: from then on
// the body turns with the node, plus its rotation offset.
class PhysicsBody : public Ref {
 public:
  // Mass and moment start at 0 and grow with each shape added with its mass.
  static PhysicsBody* create();
  static PhysicsBody* create(float mass, float moment);
  static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = kDefaultPhysicsMaterial,
                                   const Vec2& offset = Vec2::ZERO);
  static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = kDefaultPhysicsMaterial,
                                const Vec2& offset = Vec2::ZERO);
  static PhysicsBody* createPolygon(const std::vector<Vec2>& points,
                                    const PhysicsMaterial& material = kDefaultPhysicsMaterial,
                                    const Vec2& offset = Vec2::ZERO);
  static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                        const PhysicsMaterial& material = kDefaultPhysicsMaterial, float radius = 1);
  static PhysicsBody* createEdgeChain(const std::vector<Vec2>& points,
                                      const PhysicsMaterial& material = kDefaultPhysicsMaterial, float radius = 1);

  ~PhysicsBody() override;

  // Shapes. A null shape (one its factory refused) is ignored and gives nullptr.
  PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
  void removeShape(PhysicsShape* shape, bool reduceMassAndMoment = true);
  void removeAllShapes(bool reduceMassAndMoment = true);
  const std::vector<PhysicsShape*>& getShapes() const { return shapes_; }
  PhysicsShape* getFirstShape() const { return shapes_.empty() ? nullptr : shapes_.front(); }

  // Kind of motion. Bodies start dynamic.
  void setDynamic(bool dynamic);
  bool isDynamic() const { return dynamic_; }
  void setGravityEnable(bool enable) { gravityEnabled_ = enable; }
  bool isGravityEnabled() const { return gravityEnabled_; }
  // A body that cannot rotate has an infinite moment.
  void setRotationEnable(bool enable);
  bool isRotationEnabled() const { return rotationEnabled_; }

  // Mass and moment. A dynamic body simulated with a mass or moment that is not positive uses
  // 1 for the mass and its shapes' moment for that mass instead (logged once).
  void setMass(float mass);
  float getMass() const { return mass_; }
  void addMass(float mass) { setMass(mass_ + mass); }
  void setMoment(float moment);
  float getMoment() const { return moment_; }
  void addMoment(float moment) { setMoment(moment_ + moment); }

  // Motion, in pixels per second of simulated time; angular velocity in radians per second,
  // counter-clockwise positive as the physics library counts it. Values that are not finite
  // are refused with a log line.
  void setVelocity(const Vec2& velocity);
  Vec2 getVelocity() const;
  void setAngularVelocity(float radiansPerSecond);
  float getAngularVelocity() const;
  // An instant change of momentum at `offset` from the body's position (scene axes).
  void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);
  // A force held until resetForces.
  void applyForce(const Vec2& force, const Vec2& offset = Vec2::ZERO);
  void resetForces();

  // Where the body is in the scene. A body on a node follows the node: move the node, not the
  // body; setPosition and setRotation are for bodies without one.
  Vec2 getPosition() const;
  float getRotation() const;
  void setPosition(const Vec2& position);
  void setRotation(float degrees);
  // Extra rotation of the body against its node.
  void setRotationOffset(float degrees) { rotationOffset_ = degrees; }
  float getRotationOffset() const { return rotationOffset_; }

  // Masks and group for every shape; the getters read the first shape (defaults without one).
  void setCategoryBitmask(int mask);
  int getCategoryBitmask() const;
  void setCollisionBitmask(int mask);
  int getCollisionBitmask() const;
  void setContactTestBitmask(int mask);
  int getContactTestBitmask() const;
  void setGroup(int group);
  int getGroup() const;

  // A disabled body stays in its world but takes no part in the simulation.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The node link. Attaching replaces the node's previous body; the node's link keeps a
  // reference to this body until the node is destroyed or the body is detached.
  void attachToNode(Node* node);
  void detachFromNode();
  Node* getNode() const { return node_; }
  PhysicsWorld* getWorld() const { return world_; }
  // Takes the body out of its world until it is added again (attaching it to a node again, or
  // PhysicsWorld::addBody). Safe inside contact callbacks: the body stops colliding at once.
  void removeFromWorld();

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  bool init() { return true; }

 private:
  friend class PhysicsShape;
  friend class PhysicsWorld;

  PhysicsBody();
  void applyMassToNative();
  float simulatedMass() const;
  void warnIfMassless() const;
  float simulatedMoment(float mass) const;
  void updateBoundingRadius();
  static void onNodeDestroyed(PhysicsBody* body, Node* node);

  std::vector<PhysicsShape*> shapes_;  // retained
  float mass_ = 0;
  float moment_ = 0;
  bool dynamic_ = true;
  bool gravityEnabled_ = true;
  bool rotationEnabled_ = true;
  bool enabled_ = true;
  float rotationOffset_ = 0;
  int tag_ = 0;
  float boundingRadius_ = 0;
  mutable bool warnedMass_ = false;

  // Node link and world membership.
  Node* node_ = nullptr;
  float attachRotation_ = 0;  // the node's own rotation when the body was attached
  PhysicsWorld* world_ = nullptr;
  bool pending_ = false;       // on a node, waiting for the node's scene to have a world
  bool leavingWorld_ = false;  // removal requested inside a step; no more contacts
  // The node's pose as the world last saw or wrote it; moving the node changes it.
  bool placed_ = false;
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  bool moving_ = false;  // a non-dynamic body that follows its node this step
  Vec2 targetPosition_;
  float targetRotation_ = 0;

  std::unique_ptr<PhysicsBodyNative> native_;
};

}  // namespace engine
