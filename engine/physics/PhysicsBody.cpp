/*
 * Wraps a Chipmunk body and keeps it in step with its shapes, its node and its world. Mass and
 * moment are stored as the caller gave them, while applyMassToNative writes values the library can
 * simulate. Shapes are held by reference and go into the world's space when the body is in one. A
 * link to a node holds a reference to the body too, and attaching queues the body with
 * PhysicsWorld until it gets a world. Changes to a body inside a world go through that world,
 * which may be locked.
 */
#include "physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "physics/PhysicsNative.h"
#include "physics/PhysicsWorld.h"
#include "scene/Node.h"

namespace engine {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// True means the caller must drop the value. One NaN in the library body would spread to whatever
// it touches.
bool refusedIfNotFinite(const Vec2& v, const char* what) {
  if (finite(v)) return false;
  log("PhysicsBody: %s (%f, %f) is not finite, ignored", what, static_cast<double>(v.x), static_cast<double>(v.y));
  return true;
}

// Gravity per body: the library's velocity step with the world's gravity or without it.
void updateVelocity(cpBody* native, cpVect gravity, cpFloat damping, cpFloat dt) {
  // The constructor stores the wrapper as user data, which is how the library's callback finds its
  // way back.
  auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(native));
  cpBodyUpdateVelocity(native, body->isGravityEnabled() ? gravity : cpvzero, damping, dt);
}

// Takes a function instead of a finished shape, so no shape is made when the body could not be. A
// null shape leaves the body without one.
template <typename Make>
PhysicsBody* withShape(Make make) {
  PhysicsBody* body = PhysicsBody::create();
  if (body) body->addShape(make());
  return body;
}

}  // namespace

PhysicsBody::PhysicsBody() : native_(std::make_unique<PhysicsBodyNative>()) {
  // Mass and moment of 1 are placeholders; create replaces them through applyMassToNative.
  native_->body = cpBodyNew(1, 1);
  cpBodySetUserData(native_->body, this);
  cpBodySetVelocityUpdateFunc(native_->body, updateVelocity);
}

PhysicsBody::~PhysicsBody() {
  // Neither a world nor a node holds us any more, so the library body is in no space.
  for (PhysicsShape* shape : shapes_) {
    // The native shapes refer to the native body, so they go before it is freed.
    shape->detachNative();
    shape->release();
  }
  cpBodyFree(native_->body);
}

// Starts with no mass of its own, so the mass comes from the shapes added later.
PhysicsBody* PhysicsBody::create() { return create(0, 0); }

PhysicsBody* PhysicsBody::create(float mass, float moment) {
  auto* body = new (std::nothrow) PhysicsBody();
  if (!body) return nullptr;
  body->mass_ = mass;
  body->moment_ = moment;
  body->applyMassToNative();
  body->autorelease();
  return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
  return withShape([&] { return PhysicsShape::createCircle(radius, material, offset); });
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
  return withShape([&] { return PhysicsShape::createBox(size, material, offset); });
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset) {
  return withShape([&] { return PhysicsShape::createPolygon(points, material, offset); });
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float radius) {
  return withShape([&] { return PhysicsShape::createEdgeSegment(a, b, material, radius); });
}

PhysicsBody* PhysicsBody::createEdgeChain(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                          float radius) {
  return withShape([&] { return PhysicsShape::createEdgeChain(points, material, radius); });
}

// --- shapes ---

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment) {
  if (!shape || shape->body_ == this) return shape;
  // Taken before a former owner lets go of the shape, as that could be its last reference.
  shape->retain();
  if (shape->body_) shape->body_->removeShape(shape, true);
  shapes_.push_back(shape);
  // The native shape must exist before the world can insert it at the end.
  shape->attachNative(this);
  if (addMassAndMoment) {
    mass_ += shape->getMass();
    moment_ += shape->getMoment();
    applyMassToNative();
  }
  updateBoundingRadius();
  if (world_) world_->insertShapeNative(shape);
  return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape, bool reduceMassAndMoment) {
  auto it = std::find(shapes_.begin(), shapes_.end(), shape);
  if (it == shapes_.end()) return;
  // The space cannot change during a step, so the removal is put off. The two references keep body
  // and shape alive until then, and the call then searches the list afresh.
  if (world_ && world_->isLocked()) {
    RefPtr<PhysicsBody> self(this);
    RefPtr<PhysicsShape> kept(shape);
    world_->whenUnlocked([self, kept, reduceMassAndMoment] { self->removeShape(kept.get(), reduceMassAndMoment); });
    return;
  }
  // Out of the space first, because detaching below takes the native shape away.
  if (world_) world_->removeShapeNative(shape);
  shapes_.erase(it);
  if (reduceMassAndMoment) {
    mass_ -= shape->getMass();
    moment_ -= shape->getMoment();
    applyMassToNative();
  }
  shape->detachNative();
  updateBoundingRadius();
  // Last, since this may destroy the shape.
  shape->release();
}

void PhysicsBody::removeAllShapes(bool reduceMassAndMoment) {
  // Works on a copy because removeShape erases from the list.
  std::vector<PhysicsShape*> shapes = shapes_;
  for (PhysicsShape* shape : shapes) removeShape(shape, reduceMassAndMoment);
}

// Computed anew over the remaining shapes, since a removal can shrink it.
void PhysicsBody::updateBoundingRadius() {
  boundingRadius_ = 0;
  for (PhysicsShape* shape : shapes_) boundingRadius_ = std::max(boundingRadius_, shape->getBoundingRadius());
}

// --- kind of motion and mass ---

void PhysicsBody::setDynamic(bool dynamic) {
  if (dynamic_ == dynamic) return;
  dynamic_ = dynamic;
  moving_ = false;
  // Inside a world the change of type is left to the world; a body outside one can be switched
  // directly.
  if (world_) {
    world_->refreshNative(this);
  } else {
    cpBodySetType(native_->body, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    // Mass is not written while the body is static, so a return to dynamic has to set it again.
    applyMassToNative();
  }
}

void PhysicsBody::setRotationEnable(bool enable) {
  rotationEnabled_ = enable;
  applyMassToNative();
}

void PhysicsBody::setMass(float mass) {
  mass_ = mass;
  applyMassToNative();
}

void PhysicsBody::setMoment(float moment) {
  moment_ = moment;
  applyMassToNative();
}

// Zero, negative, NaN and infinite masses are simulated as 1; mass_ itself keeps the value that
// was set.
float PhysicsBody::simulatedMass() const { return std::isfinite(mass_) && mass_ > 0 ? mass_ : 1.0f; }

void PhysicsBody::warnIfMassless() const {
  if (warnedMass_ || !dynamic_ || (std::isfinite(mass_) && mass_ > 0)) return;
  // Logged once per body.
  warnedMass_ = true;
  log("PhysicsBody: dynamic body with mass %f is simulated with mass 1", static_cast<double>(mass_));
}

// A positive finite moment is used as it is. Otherwise the mass is shared among the shapes by area
// and their moments are added: mass 6 over areas 1 and 2 gives them 2 and 4.
float PhysicsBody::simulatedMoment(float mass) const {
  if (std::isfinite(moment_) && moment_ > 0) return moment_;
  float area = 0, moment = 0;
  for (PhysicsShape* shape : shapes_) area += shape->getArea();
  for (PhysicsShape* shape : shapes_) {
    if (area > 0) moment += shape->momentForMass(mass * shape->getArea() / area);
  }
  if (moment > 0 && std::isfinite(moment)) return moment;
  // No shape with area: a disc as large as the body.
  float r = std::max(boundingRadius_, 1.0f);
  // For mass 2 and radius 10 this gives 100. The radius is at least 1, so the moment stays above
  // zero.
  return mass * r * r / 2;
}

void PhysicsBody::applyMassToNative() {
  cpBody* body = native_->body;
  // Mass has no meaning for a static body, so the stored values wait until it is dynamic.
  if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) return;
  float mass = simulatedMass();
  cpBodySetMass(body, mass);
  cpBodySetMoment(body, rotationEnabled_ ? simulatedMoment(mass) : INFINITY);
  // An infinite moment resists new turning but does not stop a spin already there.
  if (!rotationEnabled_) cpBodySetAngularVelocity(body, 0);
}

// --- motion ---

void PhysicsBody::setVelocity(const Vec2& velocity) {
  if (refusedIfNotFinite(velocity, "velocity")) return;
  cpBodySetVelocity(native_->body, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const {
  cpVect v = cpBodyGetVelocity(native_->body);
  return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
  if (!std::isfinite(radiansPerSecond)) {
    log("PhysicsBody: angular velocity is not finite, ignored");
    return;
  }
  cpBodySetAngularVelocity(native_->body, radiansPerSecond);
}

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(native_->body)); }

// The offset is measured from the body's position along the world's axes, so it does not turn with
// the body. Bodies that are not dynamic ignore impulses.
void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset) {
  if (!dynamic_ || refusedIfNotFinite(impulse, "impulse") || refusedIfNotFinite(offset, "impulse offset")) return;
  cpBody* body = native_->body;
  cpBodyApplyImpulseAtWorldPoint(body, cpv(impulse.x, impulse.y),
                                 cpvadd(cpBodyGetPosition(body), cpv(offset.x, offset.y)));
}

void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset) {
  if (!dynamic_ || refusedIfNotFinite(force, "force") || refusedIfNotFinite(offset, "force offset")) return;
  cpBody* body = native_->body;
  cpBodyApplyForceAtWorldPoint(body, cpv(force.x, force.y), cpvadd(cpBodyGetPosition(body), cpv(offset.x, offset.y)));
}

void PhysicsBody::resetForces() {
  cpBodySetForce(native_->body, cpvzero);
  cpBodySetTorque(native_->body, 0);
}

Vec2 PhysicsBody::getPosition() const {
  cpVect p = cpBodyGetPosition(native_->body);
  return Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}

float PhysicsBody::getRotation() const {
  // Nodes turn clockwise in degrees and the library counter-clockwise in radians, so the sign
  // flips: an angle of half pi reads as -90.
  return static_cast<float>(-cpBodyGetAngle(native_->body) / kRadiansPerDegree);
}

void PhysicsBody::setPosition(const Vec2& position) {
  if (refusedIfNotFinite(position, "position")) return;
  cpBodySetPosition(native_->body, cpv(position.x, position.y));
  if (world_) world_->refreshNative(this);  // re-files a static body's shapes
}

void PhysicsBody::setRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  cpBodySetAngle(native_->body, -degrees * kRadiansPerDegree);
  if (world_) world_->refreshNative(this);
}

// --- masks ---

void PhysicsBody::setCategoryBitmask(int mask) {
  // Reaches the shapes the body has now; one added later keeps its own mask. The other mask
  // setters and setGroup work the same way.
  for (PhysicsShape* shape : shapes_) shape->setCategoryBitmask(mask);
}

// The first shape speaks for the body. Without shapes the answer is -1, which has every bit set.
int PhysicsBody::getCategoryBitmask() const { return shapes_.empty() ? -1 : shapes_.front()->getCategoryBitmask(); }

void PhysicsBody::setCollisionBitmask(int mask) {
  for (PhysicsShape* shape : shapes_) shape->setCollisionBitmask(mask);
}

int PhysicsBody::getCollisionBitmask() const { return shapes_.empty() ? -1 : shapes_.front()->getCollisionBitmask(); }

void PhysicsBody::setContactTestBitmask(int mask) {
  for (PhysicsShape* shape : shapes_) shape->setContactTestBitmask(mask);
}

int PhysicsBody::getContactTestBitmask() const {
  return shapes_.empty() ? 0 : shapes_.front()->getContactTestBitmask();
}

void PhysicsBody::setGroup(int group) {
  for (PhysicsShape* shape : shapes_) shape->setGroup(group);
}

int PhysicsBody::getGroup() const { return shapes_.empty() ? 0 : shapes_.front()->getGroup(); }

// --- world and node ---

void PhysicsBody::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Whatever the node did meanwhile, the body starts again from where the node is.
  placed_ = false;
  if (world_) world_->refreshNative(this);
}

void PhysicsBody::attachToNode(Node* node) {
  if (!node || node_ == node) return;
  // A static local, so the hook is installed once, at the first attachment.
  static const bool hookInstalled = (Node::setPhysicsBodyReleaseHook(&PhysicsBody::onNodeDestroyed), true);
  (void)hookInstalled;
  retain();  // the new link's reference, taken before the old link lets go of its own
  if (node_) detachFromNode();
  // A node carries one body, so the one already there is detached first.
  if (PhysicsBody* previous = node->getPhysicsBody()) previous->detachFromNode();
  node_ = node;
  node->setPhysicsBody(this);
  // The node's rotation at the moment of attaching is kept.
  attachRotation_ = node->getRotation();
  placed_ = false;
  // A body on its way out of a world counts as having none, so it is queued again.
  if (!world_ || leavingWorld_) PhysicsWorld::addPending(this);
}

void PhysicsBody::detachFromNode() {
  if (!node_) return;
  // The node may already point to another body, whose link must stay.
  if (node_->getPhysicsBody() == this) node_->setPhysicsBody(nullptr);
  node_ = nullptr;
  placed_ = false;
  removeFromWorld();
  // Nothing may touch the body after this.
  release();  // the link's reference; may be the last
}

void PhysicsBody::onNodeDestroyed(PhysicsBody* body, Node* node) {
  // The check leaves a body alone that has since moved to another node.
  if (body && body->node_ == node) body->detachFromNode();
}

void PhysicsBody::removeFromWorld() {
  // The body may be waiting for a world, be in one, or both while it is leaving, so the two are
  // handled separately.
  PhysicsWorld::dropPending(this);
  if (world_) world_->removeBody(this);
}

}  // namespace engine
