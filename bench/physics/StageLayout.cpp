/*
 * Builds the stage that both physics benchmarks run and gives the pose of its moving bodies.
 * stageBodies() returns plain descriptions, which each benchmark turns into its own kind of body.
 * positionAt() and rotationAt() depend only on the body and the frame number and keep no state, so
 * both runs see the same motion.
 */
#include "StageLayout.h"

#include <cmath>

namespace physics_bench {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Builds a gear from 11 convex pieces: a 20-sided disc and 10 teeth, 36 degrees apart. A tooth
// spans 18 degrees at its base and about 11.5 at its tip.
std::vector<std::vector<engine::Vec2>> gearPieces(float tip) {
  const float root = tip * 0.78f;
  std::vector<std::vector<engine::Vec2>> pieces(1);
  for (int k = 0; k < 20; ++k) {
    double a = kPi * k / 10;
    pieces[0].emplace_back(static_cast<float>(root * std::cos(a)), static_cast<float>(root * std::sin(a)));
  }
  for (int k = 0; k < 10; ++k) {
    double c = 2 * kPi * k / 10, w = 2 * kPi / 10;
    auto at = [&](float r, double a) {
      return engine::Vec2(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    };
    // The base lies 2 inside the root radius so that tooth and disc overlap. For a tip of 76 the
    // root is 59.28 and the base 57.28, while the disc's flat sides come in to about 58.55.
    pieces.push_back(
        {at(root - 2, c - w * 0.25), at(tip, c - w * 0.16), at(tip, c + w * 0.16), at(root - 2, c + w * 0.25)});
  }
  return pieces;
}

StageBody circle(StageBody::Kind kind, engine::Vec2 p, float r) {
  StageBody b;
  b.kind = kind;
  b.position = p;
  b.radius = r;
  return b;
}

StageBody polygon(StageBody::Kind kind, engine::Vec2 p, std::vector<std::vector<engine::Vec2>> pieces) {
  StageBody b;
  b.kind = kind;
  b.shape = StageBody::Shape::kPolygon;
  b.position = p;
  b.pieces = std::move(pieces);
  return b;
}

StageBody box(StageBody::Kind kind, engine::Vec2 p, engine::Size size) {
  StageBody b;
  b.kind = kind;
  b.shape = StageBody::Shape::kBox;
  b.position = p;
  b.size = size;
  return b;
}

}  // namespace

// The 40 gimmicks come first, then 5 bodies of walls and line, a number that gimmickCount() relies
// on.
std::vector<StageBody> stageBodies() {
  using K = StageBody::Kind;
  std::vector<StageBody> out;
  const std::vector<engine::Vec2> spike = {{-14, -16}, {14, -16}, {0, 14}};
  for (int i = 0; i < 10; ++i) out.push_back(polygon(K::kStill, {60.0f + 90 * i, 260}, {spike}));
  std::vector<std::vector<engine::Vec2>> bar;
  // Four spikes, each 32 wide and centred 32 apart, stand side by side from -64 to 64 as one body.
  for (float cx : {-48.0f, -16.0f, 16.0f, 48.0f}) bar.push_back({{cx - 16, -16}, {cx + 16, -16}, {cx, 14}});
  for (int i = 0; i < 6; ++i) out.push_back(polygon(K::kSliding, {120.0f + 140 * i, 420.0f + 40 * (i % 2)}, bar));
  for (int i = 0; i < 6; ++i) out.push_back(polygon(K::kSpinning, {130.0f + 150 * i, 640}, gearPieces(76)));
  for (int i = 0; i < 4; ++i) out.push_back(circle(K::kSwinging, {150.0f + 220 * i, 850}, 48));
  for (int i = 0; i < 4; ++i) out.push_back(circle(K::kSpinning, {100.0f + 250 * i, 1000}, 44));
  for (int i = 0; i < 4; ++i) out.push_back(circle(K::kStill, {220.0f + 200 * i, 1120}, 50));
  for (int i = 0; i < 4; ++i) out.push_back(circle(K::kStill, {120.0f + 240 * i, 1200}, 56));
  for (int i = 0; i < 2; ++i) out.push_back(box(K::kSliding, {300.0f + 300 * i, 540}, {128, 32}));
  // Walls: a concave U, the sides and the ceiling, and a drawn line across the field.
  out.push_back(polygon(K::kStill, {330, 60},
                        {{{0, 0}, {300, 0}, {300, 200}, {200, 200}, {200, 50}, {100, 50}, {100, 200}, {0, 200}}}));
  // The side walls' inner faces are at x = 0 and x = 960. The bottom stays open.
  out.push_back(box(K::kStill, {-5, 700}, {10, 1400}));
  out.push_back(box(K::kStill, {965, 700}, {10, 1400}));
  out.push_back(box(K::kStill, {480, 1420}, {960, 10}));
  StageBody line;
  line.shape = StageBody::Shape::kChain;
  line.radius = 18;
  line.pieces = {{{40, 330}, {300, 300}, {620, 320}, {920, 360}}};
  out.push_back(line);
  return out;
}

// The 5 are the U, two sides, ceiling and line; adding another such body means changing this
// number.
int gimmickCount(const std::vector<StageBody>& bodies) { return static_cast<int>(bodies.size()) - 5; }

engine::Vec2 positionAt(const StageBody& body, int frame) {
  if (body.kind == StageBody::Kind::kSliding) {
    return body.position + engine::Vec2(static_cast<float>(120 * std::sin(frame * 0.03)), 0);
  }
  if (body.kind == StageBody::Kind::kSwinging) {
    // At the full 30 degrees the weight is 75 to the left of its rest position and about 20 above
    // it. The sine must match the one in rotationAt(), which turns the pivot in the node version.
    double a = 30 * std::sin(frame * 0.05) * kPi / 180;
    // The weight hangs 150 below a pivot that turns clockwise.
    return body.position +
           engine::Vec2(static_cast<float>(-150 * std::sin(a)), static_cast<float>(150 - 150 * std::cos(a)));
  }
  return body.position;
}

float rotationAt(const StageBody& body, int frame) {
  // The angle is not wrapped at 360: the bare stage divides the change in angle by the time step,
  // and a wrap would look like a fast turn backwards.
  if (body.kind == StageBody::Kind::kSpinning) return 3.0f * frame;
  if (body.kind == StageBody::Kind::kSwinging) return static_cast<float>(30 * std::sin(frame * 0.05));
  return 0;
}

}  // namespace physics_bench
