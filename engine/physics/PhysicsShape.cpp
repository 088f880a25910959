/*
 * Turns geometry into collision shapes and mirrors them as Chipmunk shapes while they sit on a
 * body. The factories refuse input they cannot use, reduce the rest to pieces (a centre, a
 * two-point segment or a convex polygon) and hand them to make. Area, moment, centre and bounding
 * radius are worked out from those pieces, so they need no body. Friction, restitution, filter and
 * sensor settings are stored first and then pushed to the native pieces; that list is empty until
 * attachNative fills it and pushes the stored values again.
 */
#include "physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <string>
#include <utility>

#include "base/Log.h"
#include "physics/ConvexDecomposition.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsNative.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kMinSegmentLength = 1.0e-3f;

cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }

bool usable(const Vec2& v) { return ConvexDecomposition::isUsable(v.x) && ConvexDecomposition::isUsable(v.y); }

// Edges may have radius 0, while circle radii and box sides must be above 0. NaN and infinity fail
// the first test.
bool usableRadius(float radius, bool zeroAllowed) {
  return std::isfinite(radius) && radius <= ConvexDecomposition::kMaxCoordinate &&
         (zeroAllowed ? radius >= 0 : radius > 0);
}

// A material the library accepts: no negative or undefined numbers.
float materialValue(float value, const char* what) {
  // A bad number does not refuse the shape: NaN or -0.5 is logged and becomes 0.
  if (std::isfinite(value) && value >= 0) return value;
  log("PhysicsShape: %s %f is not usable, 0 is used", what, static_cast<double>(value));
  return 0;
}

PhysicsMaterial usableMaterial(const PhysicsMaterial& m) {
  return PhysicsMaterial(materialValue(m.density, "density"), materialValue(m.restitution, "restitution"),
                         materialValue(m.friction, "friction"));
}

PhysicsShape* rejected(const char* kind, const std::string& reason) {
  log("PhysicsShape: %s skipped: %s", kind, reason.c_str());
  return nullptr;
}

std::vector<Vec2> offsetPoints(const std::vector<Vec2>& points, const Vec2& offset) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2& p : points) out.push_back(p + offset);
  return out;
}

// The sign of the area depends on the winding; dropping it lets pieces be summed and used as
// weights.
double pieceArea(const std::vector<Vec2>& piece) { return std::fabs(ConvexDecomposition::signedArea(piece)); }

cpShape* nativePiece(PhysicsShape::Type type, cpBody* body, const std::vector<Vec2>& piece, float radius) {
  switch (type) {
    case PhysicsShape::Type::kCircle:
      return cpCircleShapeNew(body, radius, toCp(piece[0]));
    case PhysicsShape::Type::kEdgeSegment:
    case PhysicsShape::Type::kEdgeChain:
      return cpSegmentShapeNew(body, toCp(piece[0]), toCp(piece[1]), radius);
    case PhysicsShape::Type::kBox:
    case PhysicsShape::Type::kPolygon: {
      std::vector<cpVect> verts;
      verts.reserve(piece.size());
      for (const Vec2& p : piece) verts.push_back(toCp(p));
      // The transform is the identity because the points already include the offset. Chipmunk
      // copies the vertices, so the local vector may go.
      return cpPolyShapeNew(body, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0);
    }
  }
  return nullptr;
}

}  // namespace

// native_ exists from the start with an empty list, so setters can loop over it before any body is
// attached.
PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material)
    : type_(type), material_(usableMaterial(material)), native_(std::make_unique<PhysicsShapeNative>()) {}

PhysicsShape::~PhysicsShape() { detachNative(); }

PhysicsShape* PhysicsShape::make(Type type, const PhysicsMaterial& material, std::vector<std::vector<Vec2>> pieces,
                                 float radius) {
  auto* shape = new (std::nothrow) PhysicsShape(type, material);
  if (!shape) return nullptr;
  shape->pieces_ = std::move(pieces);
  shape->radius_ = radius;
  // Needs pieces_ and radius_ to be set already. The area is not computed again, as neither
  // changes after this.
  shape->computeArea();
  shape->autorelease();
  return shape;
}

PhysicsShape* PhysicsShape::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
  if (!usableRadius(radius, false)) return rejected("circle", "radius " + std::to_string(radius) + " is not positive");
  if (!usable(offset)) return rejected("circle", "centre is not a finite point");
  return make(Type::kCircle, material, {{offset}}, radius);
}

PhysicsShape* PhysicsShape::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
  if (!usableRadius(size.width, false) || !usableRadius(size.height, false) || !usable(offset)) {
    return rejected("box", "size must be positive and finite");
  }
  const float w = size.width / 2, h = size.height / 2;
  // Corners run counter-clockwise from the lower left: size 40 x 20 with offset (5, 0) gives (-15,
  // -10), (25, -10), (25, 10), (-15, 10).
  std::vector<Vec2> corners = offsetPoints({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, offset);
  return make(Type::kBox, material, {corners}, 0);
}

PhysicsShape* PhysicsShape::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                          const Vec2& offset) {
  if (!usable(offset)) return rejected("polygon", "offset is not a finite point");
  std::string problem;
  std::vector<std::vector<Vec2>> pieces = ConvexDecomposition::decompose(offsetPoints(points, offset), problem);
  // No pieces means failure, with the reason in problem. Pieces together with a problem text still
  // make a shape, and the text is only logged.
  if (pieces.empty()) return rejected("polygon", problem);
  if (!problem.empty()) log("PhysicsShape: polygon: %s", problem.c_str());
  return make(Type::kPolygon, material, std::move(pieces), 0);
}

PhysicsShape* PhysicsShape::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                              float radius) {
  if (!usable(a) || !usable(b)) return rejected("segment", "end is not a finite point");
  if (a.distance(b) < kMinSegmentLength) return rejected("segment", "zero length");
  if (!usableRadius(radius, true)) return rejected("segment", "radius is negative or not finite");
  return make(Type::kEdgeSegment, material, {{a, b}}, radius);
}

PhysicsShape* PhysicsShape::createEdgeChain(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                            float radius) {
  if (!usableRadius(radius, true)) return rejected("chain", "radius is negative or not finite");
  std::vector<std::vector<Vec2>> segments;
  // The last point kept, not the last one read. It points into the caller's vector, which stays
  // unchanged during the loop.
  const Vec2* last = nullptr;
  for (const Vec2& p : points) {
    if (!usable(p)) return rejected("chain", "point is not finite");
    // Points at x = 0, 0.0005 and 10 give one segment from 0 to 10: the second is too near the
    // first and is skipped. The segment must be stored before last moves on.
    if (last && last->distance(p) >= kMinSegmentLength) segments.push_back({*last, p});
    if (!last || last->distance(p) >= kMinSegmentLength) last = &p;
  }
  if (segments.empty()) return rejected("chain", "fewer than 2 distinct points");
  return make(Type::kEdgeChain, material, std::move(segments), radius);
}

void PhysicsShape::computeArea() {
  // Edges keep area 0, which makes their mass and moment 0 whatever their density.
  double area = 0;
  if (type_ == Type::kCircle) {
    area = kPi * radius_ * radius_;
  } else if (type_ == Type::kBox || type_ == Type::kPolygon) {
    for (const auto& piece : pieces_) area += pieceArea(piece);
  }
  area_ = static_cast<float>(area);
}

float PhysicsShape::momentForCircle(float mass, float innerRadius, float outerRadius, const Vec2& offset) {
  // The offset adds mass times its squared length: mass 2, a disc of radius 10 and offset (3, 4)
  // give 2 * (50 + 25) = 150.
  double moment = cpMomentForCircle(mass, innerRadius, outerRadius, toCp(offset));
  return std::isfinite(moment) ? static_cast<float>(moment) : 0.0f;
}

float PhysicsShape::momentForPolygon(float mass, const std::vector<Vec2>& points, const Vec2& offset) {
  if (points.size() < 2) return 0;
  std::vector<cpVect> verts;
  verts.reserve(points.size());
  for (const Vec2& p : points) verts.push_back(toCp(p));
  double moment = cpMomentForPoly(mass, static_cast<int>(verts.size()), verts.data(), toCp(offset), 0);
  // An outline without area can make the library divide by zero; a result that is not finite
  // becomes 0.
  return std::isfinite(moment) ? static_cast<float>(moment) : 0.0f;
}

float PhysicsShape::getMoment() const { return momentForMass(getMass()); }

float PhysicsShape::momentForMass(float mass) const {
  // Also guards the division by area_ below, which is 0 for edges.
  if (mass <= 0 || area_ <= 0) return 0;
  if (type_ == Type::kCircle) return momentForCircle(mass, 0, radius_, pieces_[0][0]);
  float moment = 0;
  for (const auto& piece : pieces_) {
    // Each piece takes mass by its share of the area: with mass 10, areas 30 and 10 get 7.5 and
    // 2.5. All moments are about the body's origin, so they simply add up.
    moment += momentForPolygon(static_cast<float>(mass * pieceArea(piece) / area_), piece, Vec2::ZERO);
  }
  return moment;
}

Vec2 PhysicsShape::getCenter() const {
  if (type_ == Type::kCircle) return pieces_[0][0];
  // For a chain (0, 0), (10, 0), (10, 30), midpoints (5, 0) and (10, 15) weigh 10 and 30, giving
  // (8.75, 11.25).
  double x = 0, y = 0, weight = 0;
  for (const auto& piece : pieces_) {
    // Polygons weigh their pieces by area, edges their segments by length.
    double w =
        (type_ == Type::kEdgeSegment || type_ == Type::kEdgeChain) ? piece[0].distance(piece[1]) : pieceArea(piece);
    double px = 0, py = 0;
    for (const Vec2& p : piece) {
      px += p.x;
      py += p.y;
    }
    x += w * px / piece.size();
    y += w * py / piece.size();
    weight += w;
  }
  return weight > 0 ? Vec2(static_cast<float>(x / weight), static_cast<float>(y / weight)) : Vec2();
}

float PhysicsShape::getBoundingRadius() const {
  float farthest = 0;
  for (const auto& piece : pieces_) {
    for (const Vec2& p : piece) farthest = std::max(farthest, p.length());
  }
  // A circle of radius 10 centred at (3, 4) reaches 5 + 10 = 15. Boxes and polygons have radius_
  // 0, so their farthest corner decides.
  return farthest + radius_;
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
  material_ = usableMaterial(material);
  applyMaterial();
}

// Nothing is pushed to the native pieces, which are given only elasticity and friction; density
// acts through getMass.
void PhysicsShape::setDensity(float density) { material_.density = materialValue(density, "density"); }

void PhysicsShape::setRestitution(float restitution) {
  material_.restitution = materialValue(restitution, "restitution");
  applyMaterial();
}

void PhysicsShape::setFriction(float friction) {
  material_.friction = materialValue(friction, "friction");
  applyMaterial();
}

void PhysicsShape::setGroup(int group) {
  group_ = group;
  applyFilter();
}

void PhysicsShape::setCategoryBitmask(int mask) {
  categoryMask_ = mask;
  applyFilter();
}

void PhysicsShape::setCollisionBitmask(int mask) {
  collisionMask_ = mask;
  applyFilter();
}

void PhysicsShape::setSensor(bool sensor) {
  sensor_ = sensor;
  for (cpShape* piece : native_->pieces) cpShapeSetSensor(piece, sensor);
}

void PhysicsShape::applyMaterial() {
  for (cpShape* piece : native_->pieces) {
    cpShapeSetElasticity(piece, material_.restitution);
    cpShapeSetFriction(piece, material_.friction);
  }
}

// Replaces the whole filter, so group and both masks go together whichever one changed. The
// default mask -1 passes through uint32_t and becomes 0xFFFFFFFF, every category.
void PhysicsShape::applyFilter() {
  // The library tests (a.categories & b.mask) and (b.categories & a.mask), and keeps shapes of
  // one non-zero group apart: the same rules as our masks and groups.
  cpShapeFilter filter = cpShapeFilterNew(static_cast<cpGroup>(static_cast<intptr_t>(group_)),
                                          static_cast<cpBitmask>(static_cast<uint32_t>(categoryMask_)),
                                          static_cast<cpBitmask>(static_cast<uint32_t>(collisionMask_)));
  for (cpShape* piece : native_->pieces) cpShapeSetFilter(piece, filter);
}

void PhysicsShape::attachNative(PhysicsBody* body) {
  // Frees pieces built on an earlier body. It also clears body_, so it must come before the
  // assignment below.
  detachNative();
  body_ = body;
  for (const auto& piece : pieces_) {
    cpShape* native = nativePiece(type_, body->native_->body, piece, radius_);
    // Leads from any native piece back to this shape; the pieces of one chain or concave polygon
    // all point to the same object.
    cpShapeSetUserData(native, this);
    native_->pieces.push_back(native);
  }
  // Chain segments keep their own round caps: telling the library about neighbours makes it
  // drop cap contacts at a joint, through which a ball then slips where the chain bends.
  applyMaterial();
  applyFilter();
  setSensor(sensor_);
}

void PhysicsShape::detachNative() {
  // cpShapeFree does not take a shape out of its space, so pieces in a cpSpace must be removed
  // from it first. A second call finds an empty list and does nothing.
  for (cpShape* piece : native_->pieces) cpShapeFree(piece);
  native_->pieces.clear();
  body_ = nullptr;
}

}  // namespace engine
