#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "scene/Scene.h"

namespace engine {

class Node;
class PhysicsBody;
class PhysicsContactListener;
class PhysicsShape;
struct PhysicsWorldNative;

// The rigid-body simulation of one scene, stepped with the scene's frame. Each frame it
//  1. takes in the bodies whose nodes have entered the scene and lets go of those that left,
//  2. moves bodies that follow their nodes (a non-dynamic body whose node moved gets the
//     velocity that carries it there over the frame, so it pushes what it meets),
//  3. advances dt × speed of simulated time in equal sub-steps, as many as keep any body from
//     moving more than kMaxSubstepTravel pixels relative to the others, and none longer than
//     kMaxSubstepTime, so the ball cannot pass through an 18-pixel line or a needle,
//  4. writes the dynamic bodies' poses back into their nodes.
// The same bodies, nodes and frame times give bit-identical poses.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kMaxSubstepTime = 1.0f / 60.0f;
  static constexpr float kMaxSubstepTravel = 16.0f;
  static constexpr int kMaxSubsteps = 64;

  // Creates a world for the scene, adds it to the scene's systems and returns it.
  static PhysicsWorld* addToScene(Scene* scene);
  // The world of the scene a node is in, or nullptr.
  static PhysicsWorld* getWorldOf(const Node* node);

  // A world without a scene holds only the bodies added to it, which then follow their nodes
  // wherever those are.
  explicit PhysicsWorld(Scene* scene = nullptr);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One frame of dt seconds.
  void update(float dt) override;

  void setGravity(const Vec2& gravity);
  const Vec2& getGravity() const { return gravity_; }
  // Simulated seconds per frame second; negative or undefined values are refused.
  void setSpeed(float speed);
  float getSpeed() const { return speed_; }
  // Sub-steps taken by the last frame.
  int getSubstepCount() const { return lastSubsteps_; }

  void addBody(PhysicsBody* body);
  void removeBody(PhysicsBody* body);
  void removeAllBodies();
  // In the order they joined.
  const std::vector<PhysicsBody*>& getAllBodies() const { return bodies_; }

  void addContactListener(PhysicsContactListener* listener);
  void removeContactListener(PhysicsContactListener* listener);

  Scene* getScene() const { return scene_; }

 private:
  friend class PhysicsBody;
  friend struct PhysicsWorldCallbacks;

  // Library calls that change the space wait while it is stepping or reporting.
  void whenUnlocked(std::function<void()> change);
  void flushDeferred();
  bool isLocked() const;
  // Brings the library's view of a body (its kind, its place in the space, the index of a
  // static body's shapes) in line with ours; waits if the space is locked.
  void refreshNative(PhysicsBody* body);
  void reconcileNow(PhysicsBody* body);
  void insertShapeNative(PhysicsShape* shape);
  void removeShapeNative(PhysicsShape* shape);
  void finishRemoval(PhysicsBody* body);
  void adoptPendingBodies();
  void followNodes(float simulatedDt);
  bool followNode(PhysicsBody* body, float simulatedDt);
  int substepsFor(float simulatedDt) const;
  void finishMoves();
  void writeNodes();
  bool beginContact(void* arbiter);
  void separateContact(void* arbiter);
  bool isActive(const PhysicsBody* body) const;
  // Debug builds: every listed body points back at this world and at a node that carries it.
  void checkBookkeeping() const;

  // Bodies attached to nodes that are not yet in any world.
  static std::vector<PhysicsBody*>& pendingBodies();
  static void addPending(PhysicsBody* body);
  static void dropPending(PhysicsBody* body);

  Scene* scene_;
  Vec2 gravity_;
  float speed_ = 1.0f;
  int lastSubsteps_ = 0;
  std::vector<PhysicsBody*> bodies_;                // retained
  std::vector<PhysicsContactListener*> listeners_;  // retained
  std::vector<std::function<void()>> deferred_;
  bool flushing_ = false;
  std::unique_ptr<PhysicsWorldNative> native_;
};

}  // namespace engine
