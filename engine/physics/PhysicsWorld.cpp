/*
 * Drives a Chipmunk space once per frame and keeps it in step with the scene's nodes. The update
 * runs in a fixed order: take in waiting bodies, push node poses into bodies, step the space in
 * sub-steps, snap swept bodies onto their targets, then write dynamic poses back. Flags on each
 * body say which world it is in, whether it is leaving and whether it waits for a world, and most
 * passes skip a body that is not active. Changes to the space asked for while it is locked are
 * queued and run once it unlocks. Contact callbacks reach the listeners through retained copies of
 * the listener list.
 */
#include "physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/Invariant.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsNative.h"
#include "physics/PhysicsShape.h"
#include "scene/Node.h"

namespace engine {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Division results a hair above a whole number must not cost an extra sub-step.
constexpr double kSubstepSlack = 1.0e-4;

// Where a node is in its root's space, and how its parent maps into that space.
struct NodePose {
  Vec2 position;
  float rotation = 0;  // clockwise degrees, the node's and all its ancestors'
  // The topmost ancestor, or the node itself when it has no parent; comparing it with the scene
  // tells whether the node is in that scene.
  const Node* root = nullptr;
  AffineTransform parentToRoot;
  float parentRotation = 0;
};

// Walks up the parents, multiplying transforms and summing rotations. A node without a parent
// keeps the default transform and a parent rotation of 0. Parent values stay separate so that
// writeNodes can turn a body's pose back into the node's local one.
NodePose poseOf(const Node* node) {
  NodePose pose;
  pose.root = node;
  for (const Node* p = node->getParent(); p; p = p->getParent()) {
    pose.parentToRoot = p->getNodeToParentTransform().concat(pose.parentToRoot);
    pose.parentRotation += p->getRotation();
    pose.root = p;
  }
  pose.position = pose.parentToRoot.apply(node->getPosition());
  pose.rotation = pose.parentRotation + node->getRotation();
  return pose;
}

bool finitePose(const NodePose& pose) {
  return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.rotation);
}

// Nodes turn clockwise in degrees, Chipmunk counterclockwise in radians, hence the sign: 90
// becomes about -1.571.
double angleOf(float clockwiseDegrees) { return -clockwiseDegrees * kRadiansPerDegree; }

// Upper bound on the speed of any point within reach of the body's origin: linear speed plus spin
// times distance. At 30 px/s, 2 rad/s and a reach of 10 it gives 50.
double pointSpeed(cpBody* body, float reach) {
  return cpvlength(cpBodyGetVelocity(body)) + std::fabs(cpBodyGetAngularVelocity(body)) * reach;
}

}  // namespace

// The library's collision handler calls back into the world through these.
struct PhysicsWorldCallbacks {
  static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer world) {
    return static_cast<PhysicsWorld*>(world)->beginContact(arbiter);
  }
  static void separate(cpArbiter* arbiter, cpSpace*, cpDataPointer world) {
    static_cast<PhysicsWorld*>(world)->separateContact(arbiter);
  }
};

// --- lifetime ---

PhysicsWorld* PhysicsWorld::addToScene(Scene* scene) {
  if (!scene) return nullptr;
  auto world = std::make_unique<PhysicsWorld>(scene);
  // Taken before the move, which leaves the unique_ptr empty.
  PhysicsWorld* raw = world.get();
  scene->addSystem(std::move(world));
  return raw;
}

PhysicsWorld* PhysicsWorld::getWorldOf(const Node* node) {
  Scene* scene = node ? node->getScene() : nullptr;
  return scene ? scene->getSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene), native_(std::make_unique<PhysicsWorldNative>()) {
  native_->space = cpSpaceNew();
  // The default handler serves the pairs that have no handler of their own, so these two callbacks
  // see the contacts of the whole space. It keeps a raw pointer to this world, which therefore
  // must not change address.
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(native_->space);
  handler->beginFunc = &PhysicsWorldCallbacks::begin;
  handler->separateFunc = &PhysicsWorldCallbacks::separate;
  handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Nobody is told about contacts that end because the world goes away.
  for (PhysicsContactListener* listener : listeners_) listener->release();
  listeners_.clear();
  // Dropped while the world still retains its bodies, so references held by queued changes are not
  // the last ones to a listed body.
  deferred_.clear();
  std::vector<PhysicsBody*> bodies = bodies_;
  for (PhysicsBody* body : bodies) {
    // Makes isActive false, so that reconcileNow takes the body and its shapes out of the space
    // instead of adding them.
    body->leavingWorld_ = true;
    reconcileNow(body);
    body->world_ = nullptr;
    body->leavingWorld_ = false;
    body->moving_ = false;
    body->release();
  }
  bodies_.clear();
  // Comes last, because the loop above still removes shapes and bodies from this space.
  cpSpaceFree(native_->space);
}

// --- settings ---

void PhysicsWorld::setGravity(const Vec2& gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    log("PhysicsWorld: gravity is not finite, ignored");
    return;
  }
  gravity_ = gravity;
  cpSpaceSetGravity(native_->space, cpv(gravity.x, gravity.y));
}

void PhysicsWorld::setSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0) {
    log("PhysicsWorld: speed %f refused", static_cast<double>(speed));
    return;
  }
  speed_ = speed;
}

// --- membership ---

std::vector<PhysicsBody*>& PhysicsWorld::pendingBodies() {
  // Never destroyed: nodes that die during exit still take their bodies off this list.
  static auto* pending = new std::vector<PhysicsBody*>();
  return *pending;
}

void PhysicsWorld::addPending(PhysicsBody* body) {
  // The flag mirrors membership of the list, so a body is never queued twice and no search is
  // needed here.
  if (body->pending_) return;
  body->pending_ = true;
  pendingBodies().push_back(body);
}

void PhysicsWorld::dropPending(PhysicsBody* body) {
  if (!body->pending_) return;
  body->pending_ = false;
  auto& pending = pendingBodies();
  pending.erase(std::remove(pending.begin(), pending.end(), body), pending.end());
}

void PhysicsWorld::addBody(PhysicsBody* body) {
  if (!body) return;
  if (body->world_ == this) {
    if (body->leavingWorld_) {
      body->leavingWorld_ = false;  // a removal asked for in this step is called off
      refreshNative(body);
    }
    return;
  }
  if (body->world_) {
    // A locked world could only queue the removal, and the body would then be listed in two worlds
    // at once.
    if (body->world_->isLocked()) {
      log("PhysicsWorld: a body cannot move between worlds while its world steps; not added");
      return;
    }
    body->world_->removeBody(body);
  }
  dropPending(body);
  body->retain();
  bodies_.push_back(body);
  body->world_ = this;
  // Makes the next followNode put the body straight at its node rather than sweep it there from
  // wherever it was.
  body->placed_ = false;
  refreshNative(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  if (!body || body->world_ != this || body->leavingWorld_) return;
  // From here on the body takes part in no contact, even within the current step.
  body->leavingWorld_ = true;
  // Runs at once when the space is unlocked, otherwise after the current sub-step. Until then the
  // body stays in bodies_ and world_ still names this world.
  whenUnlocked([this, body] { finishRemoval(body); });
}

void PhysicsWorld::finishRemoval(PhysicsBody* body) {
  // Checked again because the removal may have been queued: an addBody in the meantime clears
  // leavingWorld_ and so cancels it.
  if (body->world_ != this || !body->leavingWorld_) return;
  reconcileNow(body);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
  body->world_ = nullptr;
  body->leavingWorld_ = false;
  body->moving_ = false;
  body->release();
}

void PhysicsWorld::removeAllBodies() {
  // Works on a copy, since removeBody erases from bodies_ when the space is unlocked.
  std::vector<PhysicsBody*> bodies = bodies_;
  for (PhysicsBody* body : bodies) removeBody(body);
}

void PhysicsWorld::adoptPendingBodies() {
  if (!scene_ || pendingBodies().empty()) return;
  // The waiting list is shared by all worlds, and addBody erases from it through dropPending, so
  // the loop needs its own copy.
  std::vector<PhysicsBody*> pending = pendingBodies();
  for (PhysicsBody* body : pending) {
    // Takes only bodies whose node hangs under this scene; the others go on waiting for theirs.
    if (body->node_ && poseOf(body->node_).root == scene_) addBody(body);
  }
}

void PhysicsWorld::addContactListener(PhysicsContactListener* listener) {
  // Refusing duplicates keeps one retain per entry, matched by the single release in
  // removeContactListener.
  if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listener->retain();
  listeners_.push_back(listener);
}

void PhysicsWorld::removeContactListener(PhysicsContactListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  // Erased before the release, so the list never holds a pointer to a listener that the release
  // destroyed.
  listeners_.erase(it);
  listener->release();
}

// --- the library's space ---

bool PhysicsWorld::isLocked() const { return cpSpaceIsLocked(native_->space); }

void PhysicsWorld::whenUnlocked(std::function<void()> change) {
  if (isLocked()) {
    deferred_.push_back(std::move(change));
    return;
  }
  change();
  flushDeferred();
}

void PhysicsWorld::flushDeferred() {
  // A change that calls whenUnlocked during a flush runs its own change directly and returns here
  // without starting a second flush.
  if (flushing_ || isLocked()) return;
  flushing_ = true;
  while (!deferred_.empty()) {
    // The batch is moved out first because a change may queue further ones, which would otherwise
    // grow the vector being iterated. The outer loop then picks those up.
    std::vector<std::function<void()>> changes = std::move(deferred_);
    deferred_.clear();
    for (auto& change : changes) change();
  }
  flushing_ = false;
}

bool PhysicsWorld::isActive(const PhysicsBody* body) const {
  return body && body->world_ == this && body->enabled_ && !body->leavingWorld_;
}

void PhysicsWorld::refreshNative(PhysicsBody* body) {
  // The queued change may run after other owners have let go of the body, so it holds a reference
  // of its own.
  RefPtr<PhysicsBody> kept(body);
  whenUnlocked([this, kept] {
    // The body may have left, or joined another world, while this change waited.
    if (kept->world_ == this) reconcileNow(kept.get());
  });
}

void PhysicsWorld::reconcileNow(PhysicsBody* body) {
  cpSpace* space = native_->space;
  cpBody* native = body->native_->body;
  cpBodyType type = cpBodyGetType(native);
  // A body that is not dynamic keeps its static or kinematic kind. This matters because followNode
  // turns a static body kinematic once its node moves, and a refresh must not undo that.
  cpBodyType wanted =
      body->dynamic_ ? CP_BODY_TYPE_DYNAMIC : (type == CP_BODY_TYPE_DYNAMIC ? CP_BODY_TYPE_STATIC : type);
  if (type != wanted) {
    cpBodySetType(native, wanted);
    // Chipmunk replaces mass and moment when a body's type changes, so ours have to be set again.
    body->applyMassToNative();
  }
  const bool inSpace = cpSpaceContainsBody(space, native);
  if (isActive(body)) {
    if (!inSpace) {
      body->warnIfMassless();
      cpSpaceAddBody(space, native);
    }
    // Adds only the pieces that are missing, so reconciling a body that is already in the space is
    // harmless.
    for (PhysicsShape* shape : body->shapes_) insertShapeNative(shape);
    // Stepping does not refresh the index of static shapes; without this, collisions would use
    // their old place.
    if (wanted == CP_BODY_TYPE_STATIC) cpSpaceReindexShapesForBody(space, native);
    return;
  }
  for (PhysicsShape* shape : body->shapes_) removeShapeNative(shape);
  if (inSpace) cpSpaceRemoveBody(space, native);
}

void PhysicsWorld::insertShapeNative(PhysicsShape* shape) {
  if (!isActive(shape->body_)) return;
  // Falls back to a queued reconcile of the whole body, which comes back here once the space is
  // unlocked.
  if (isLocked()) {
    refreshNative(shape->body_);
    return;
  }
  for (cpShape* piece : shape->native_->pieces) {
    if (!cpSpaceContainsShape(native_->space, piece)) cpSpaceAddShape(native_->space, piece);
  }
}

void PhysicsWorld::removeShapeNative(PhysicsShape* shape) {
  // Needs an unlocked space; unlike insertShapeNative it does not wait for one.
  for (cpShape* piece : shape->native_->pieces) {
    if (cpSpaceContainsShape(native_->space, piece)) cpSpaceRemoveShape(native_->space, piece);
  }
}

// --- one frame ---

void PhysicsWorld::checkBookkeeping() const {
  std::unordered_set<const PhysicsBody*> seen;
  for (const PhysicsBody* body : bodies_) {
    ENGINE_INVARIANT(seen.insert(body).second, "PhysicsWorld: a body is listed twice");
    ENGINE_INVARIANT(body->world_ == this, "PhysicsWorld: a listed body names another world");
    ENGINE_INVARIANT(!body->pending_, "PhysicsWorld: a body in a world still waits to join one");
    ENGINE_INVARIANT(!body->node_ || body->node_->getPhysicsBody() == body,
                     "PhysicsWorld: a body's node does not carry that body");
  }
  for (const PhysicsBody* body : pendingBodies()) {
    ENGINE_INVARIANT(body->pending_ && body->node_, "PhysicsWorld: a waiting body has no node");
    ENGINE_INVARIANT(body->node_->getPhysicsBody() == body, "PhysicsWorld: a waiting body's node does not carry it");
  }
}

void PhysicsWorld::update(float dt) {
  if (kInvariantsChecked) checkBookkeeping();
  // Skips the whole frame, so a bad frame time never reaches a velocity or a pose.
  if (!std::isfinite(dt) || dt < 0) return;
  const float simulatedDt = dt * speed_;
  // Comes before followNodes so that bodies joining now are placed at their nodes before the first
  // sub-step.
  adoptPendingBodies();
  followNodes(simulatedDt);
  lastSubsteps_ = 0;
  // With a speed or frame time of 0 nothing is stepped, yet nodes are still followed and written.
  if (simulatedDt > 0) {
    lastSubsteps_ = substepsFor(simulatedDt);
    // Equal parts that add up to the frame, which the sweep velocities from followNode rely on:
    // 1/30 s in 2 sub-steps gives 1/60 s each.
    const cpFloat step = static_cast<cpFloat>(simulatedDt) / lastSubsteps_;
    for (int i = 0; i < lastSubsteps_; ++i) {
      cpSpaceStep(native_->space, step);
      // Lets changes asked for by contact listeners take effect before the next sub-step.
      flushDeferred();
    }
  }
  finishMoves();
  writeNodes();
  if (kInvariantsChecked) checkBookkeeping();
}

void PhysicsWorld::followNodes(float simulatedDt) {
  // Collected first, because removeBody edits bodies_ while this loop would still be walking it.
  std::vector<PhysicsBody*> departed;
  for (PhysicsBody* body : bodies_) {
    if (!followNode(body, simulatedDt)) departed.push_back(body);
  }
  // A body whose node left the scene waits for the node to enter one again.
  for (PhysicsBody* body : departed) {
    // removeBody gives up the world's reference; this one keeps the body alive until it is on the
    // waiting list.
    body->retain();
    removeBody(body);
    if (body->node_) addPending(body);
    body->release();
  }
}

bool PhysicsWorld::followNode(PhysicsBody* body, float simulatedDt) {
  body->moving_ = false;
  if (!isActive(body) || !body->node_) return true;
  NodePose pose = poseOf(body->node_);
  // The only case that returns false, telling followNodes that the node is no longer in this
  // scene.
  if (scene_ && pose.root != scene_) return false;
  if (!finitePose(pose)) return true;
  // The node's rotation translated to the body's, undone in writeNodes. A node at 50 with an
  // attach rotation of 20 and an offset of 5 gives 35.
  const float rotation = pose.rotation - body->attachRotation_ + body->rotationOffset_;
  // Exact comparison works because writeNodes stores what the node reads back after being written,
  // so only a move made elsewhere counts as a change.
  const bool changed = !body->placed_ || pose.position != body->syncedPosition_ || rotation != body->syncedRotation_;
  cpBody* native = body->native_->body;
  const cpBodyType type = cpBodyGetType(native);
  const bool first = !body->placed_;
  body->placed_ = true;
  body->syncedPosition_ = pose.position;
  body->syncedRotation_ = rotation;
  if (!changed) {
    if (type == CP_BODY_TYPE_KINEMATIC) {
      // A kinematic body keeps its velocity until told otherwise, so last frame's sweep would
      // carry it past a node that has stopped.
      cpBodySetVelocity(native, cpvzero);
      cpBodySetAngularVelocity(native, 0);
    }
    return true;
  }
  if (type == CP_BODY_TYPE_DYNAMIC || first || simulatedDt <= 0) {
    // Placed where the node is: a dynamic body the game moved, or anything's first frame.
    cpBodySetPosition(native, cpv(pose.position.x, pose.position.y));
    cpBodySetAngle(native, angleOf(rotation));
    if (type == CP_BODY_TYPE_STATIC) cpSpaceReindexShapesForBody(native_->space, native);
    if (type == CP_BODY_TYPE_KINEMATIC) cpBodySetVelocity(native, cpvzero);
    return true;
  }
  // A non-dynamic body whose node moved sweeps there over the frame, pushing what it meets.
  if (type == CP_BODY_TYPE_STATIC) cpBodySetType(native, CP_BODY_TYPE_KINEMATIC);
  cpVect from = cpBodyGetPosition(native);
  // Distance over frame time: a node that went from x 100 to 106 in 1/60 s gives 360 px/s, and the
  // sub-steps together cover those 6 pixels.
  cpBodySetVelocity(native, cpvmult(cpvsub(cpv(pose.position.x, pose.position.y), from), 1.0 / simulatedDt));
  cpBodySetAngularVelocity(native, (angleOf(rotation) - cpBodyGetAngle(native)) / simulatedDt);
  body->moving_ = true;
  body->targetPosition_ = pose.position;
  body->targetRotation_ = rotation;
  return true;
}

// Takes the larger of two needs, time per sub-step and travel per sub-step. The fastest dynamic
// body and the fastest follower are added as if they met head on. At 1/30 s time asks for 2; a
// combined 1920 px/s covers 64 pixels, and at 16 pixels each that asks for 4, so 4 are taken.
int PhysicsWorld::substepsFor(float simulatedDt) const {
  double fastest = 0, fastestFollower = 0;
  for (const PhysicsBody* body : bodies_) {
    if (!isActive(body)) continue;
    cpBody* native = body->native_->body;
    cpBodyType type = cpBodyGetType(native);
    if (type == CP_BODY_TYPE_DYNAMIC) fastest = std::max(fastest, pointSpeed(native, body->boundingRadius_));
    if (type == CP_BODY_TYPE_KINEMATIC) {
      fastestFollower = std::max(fastestFollower, pointSpeed(native, body->boundingRadius_));
    }
  }
  const double byTime = simulatedDt / static_cast<double>(kMaxSubstepTime);
  const double byTravel = (fastest + fastestFollower) * simulatedDt / kMaxSubstepTravel;
  const double wanted = std::ceil(std::max(byTime, byTravel) - kSubstepSlack);
  // Written as a negation so that NaN and infinity also end at the maximum instead of reaching the
  // cast to int.
  if (!(wanted < kMaxSubsteps)) return kMaxSubsteps;
  return std::max(1, static_cast<int>(wanted));
}

void PhysicsWorld::finishMoves() {
  for (PhysicsBody* body : bodies_) {
    if (!body->moving_ || !isActive(body)) continue;
    body->moving_ = false;
    cpBody* native = body->native_->body;
    // The sweep lands within rounding of the node; the node's pose is the truth.
    cpBodySetPosition(native, cpv(body->targetPosition_.x, body->targetPosition_.y));
    cpBodySetAngle(native, angleOf(body->targetRotation_));
  }
}

void PhysicsWorld::writeNodes() {
  for (PhysicsBody* body : bodies_) {
    Node* node = body->node_;
    if (!node || !isActive(body) || !body->dynamic_) continue;
    // Read afresh for each body, so a parent node written earlier in this loop is already taken
    // into account.
    NodePose pose = poseOf(node);
    if (!finitePose(pose)) continue;
    const float bodyRotation = body->getRotation();
    node->setPosition(pose.parentToRoot.inverse().apply(body->getPosition()));
    // Reverses the sum in followNode and removes the parents' share: body 35, attach 20, offset 5
    // and parents at 10 give a local 40, which reads back as 50.
    node->setRotation(bodyRotation + body->attachRotation_ - body->rotationOffset_ - pose.parentRotation);
    // What the node reads back now is what "unchanged" means next frame.
    NodePose written = poseOf(node);
    body->syncedPosition_ = written.position;
    body->syncedRotation_ = written.rotation - body->attachRotation_ + body->rotationOffset_;
  }
}

// --- contacts ---

bool PhysicsWorld::beginContact(void* arbiter) {
  auto* arb = static_cast<cpArbiter*>(arbiter);
  CP_ARBITER_GET_SHAPES(arb, a, b);
  auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
  auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
  PhysicsBody* bodyA = shapeA->getBody();
  PhysicsBody* bodyB = shapeB->getBody();
  // Returning false makes Chipmunk ignore the pair until it separates. This covers a body removed
  // earlier in the same step whose shapes are still in the space.
  if (!isActive(bodyA) || !isActive(bodyB)) return cpFalse;
  // One direction is enough: category 2 on one shape and a test mask of 2 on the other reports the
  // contact to the listeners.
  const bool reported = (shapeA->getCategoryBitmask() & shapeB->getContactTestBitmask()) != 0 ||
                        (shapeB->getCategoryBitmask() & shapeA->getContactTestBitmask()) != 0;
  if (!reported || listeners_.empty()) return cpTrue;
  cpArbiterSetUserData(arb, this);  // separation is reported only for reported beginnings
  cpVect n = cpArbiterGetNormal(arb);
  Vec2 points[PhysicsContact::kMaxPoints];
  // Keeps the loop within the fixed array.
  const int count = std::min(cpArbiterGetCount(arb), PhysicsContact::kMaxPoints);
  for (int i = 0; i < count; ++i) {
    cpVect p = cpArbiterGetPointA(arb, i);
    points[i] = Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  PhysicsContact contact(shapeA, shapeB, Vec2(static_cast<float>(n.x), static_cast<float>(n.y)), count, points);
  // Retained copies let a listener add or remove listeners, itself included, while the loop runs.
  std::vector<RefPtr<PhysicsContactListener>> listeners(listeners_.begin(), listeners_.end());
  bool accept = true;
  for (const auto& listener : listeners) {
    // The call stands left of && so that later listeners still hear of a contact an earlier one
    // refused; a single refusal is enough to reject it.
    if (listener->isEnabled() && listener->onContactBegin) accept = listener->onContactBegin(contact) && accept;
  }
  // A listener may have taken either body out of the world.
  return accept && isActive(bodyA) && isActive(bodyB);
}

void PhysicsWorld::separateContact(void* arbiter) {
  auto* arb = static_cast<cpArbiter*>(arbiter);
  // Not marked by beginContact, so no listener was told of its beginning. Chipmunk also calls this
  // when a touching shape is removed from the space.
  if (cpArbiterGetUserData(arb) != this) return;
  cpArbiterSetUserData(arb, nullptr);
  CP_ARBITER_GET_SHAPES(arb, a, b);
  // The shapes have parted, so the contact carries neither normal nor points.
  PhysicsContact contact(static_cast<PhysicsShape*>(cpShapeGetUserData(a)),
                         static_cast<PhysicsShape*>(cpShapeGetUserData(b)), Vec2(), 0, nullptr);
  std::vector<RefPtr<PhysicsContactListener>> listeners(listeners_.begin(), listeners_.end());
  for (const auto& listener : listeners) {
    if (listener->isEnabled() && listener->onContactSeparate) listener->onContactSeparate(contact);
  }
}

}  // namespace engine
