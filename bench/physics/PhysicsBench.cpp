/*
 * Times one frame of the same moving stage in two ways, through the engine's scene, nodes and
 * physics world and in a bare Chipmunk space, so that the two figures can be compared. Both stages
 * build their bodies from stageBodies() and ask positionAt() and rotationAt() for each frame's
 * pose, so the gimmicks follow the same paths. runFrames constructs a stage, steps it past its
 * start and then times step() alone. Gravity and the ball's mass and moment are written out in
 * each stage, so a change to one must be made in the other too.
 */
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "StageLayout.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace physics_bench;

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

// Height has no upper limit here: the stage has a ceiling but no floor, so a ball that gets past
// the gimmicks drops below 0 and step() puts it back at its start.
bool ballOut(const engine::Vec2& p) { return p.y < 0 || p.x < -100 || p.x > 1060; }

// --- our world, bodies on nodes, moved by moving the nodes ---

struct WorldStage {
  engine::RefPtr<engine::Scene> scene;
  engine::PhysicsWorld* world = nullptr;
  // The pointers lead into layout, so layout must not grow or be reassigned, nor the stage be
  // copied, once the constructor has filled this list.
  std::vector<std::pair<const StageBody*, engine::Node*>> movers;  // node to move (a pivot for swings)
  engine::Node* ball = nullptr;
  std::vector<StageBody> layout = stageBodies();
  int frame = 0;

  engine::PhysicsBody* bodyFor(const StageBody& b) {
    switch (b.shape) {
      case StageBody::Shape::kCircle:
        return engine::PhysicsBody::createCircle(b.radius);
      case StageBody::Shape::kBox:
        return engine::PhysicsBody::createBox(b.size);
      case StageBody::Shape::kChain:
        return engine::PhysicsBody::createEdgeChain(b.pieces[0], {}, b.radius);
      case StageBody::Shape::kPolygon:
        // Leaves the switch for the code below, which gives the body one shape per piece.
        break;
    }
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    for (const auto& piece : b.pieces) body->addShape(engine::PhysicsShape::createPolygon(piece));
    return body;
  }

  WorldStage() {
    engine::Director::getInstance()->reset();
    scene = engine::Scene::create();
    world = engine::PhysicsWorld::addToScene(scene.get());
    world->setGravity(engine::Vec2(0, -50));
    world->setSpeed(kSpeed);
    for (const StageBody& b : layout) {
      engine::Node* node = engine::Node::create();
      engine::Node* moved = node;
      if (b.kind == StageBody::Kind::kSwinging) {
        // A swinging body hangs from an extra pivot node 150 above it. With the weight at (0,
        // -150) in the pivot's space, turning the pivot alone carries it along the arc that
        // positionAt() works out for the bare stage.
        moved = engine::Node::create();
        moved->setPosition(b.position + engine::Vec2(0, 150));
        scene->addChild(moved);
        node->setPosition(engine::Vec2(0, -150));
        moved->addChild(node);
      } else {
        node->setPosition(b.position);
        scene->addChild(node);
      }
      engine::PhysicsBody* body = bodyFor(b);
      body->setDynamic(false);
      body->setContactTestBitmask(b.shape == StageBody::Shape::kChain ? 0 : 1);
      body->attachToNode(node);
      if (b.kind != StageBody::Kind::kStill) movers.emplace_back(&b, moved);
    }
    ball = engine::Node::create();
    ball->setName("ball");
    ball->setPosition(kBallStart);
    scene->addChild(ball);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBallRadius, engine::PhysicsMaterial(0, 0.5f, 0.5f));
    body->setMass(10);
    body->setMoment(100);
    body->setContactTestBitmask(1);
    body->setVelocity(kBallVelocity);
    body->attachToNode(ball);
    engine::PhysicsContactListener* listener = engine::PhysicsContactListener::create();
    listener->onContactBegin = [](engine::PhysicsContact& c) {
      engine::Node* a = c.getShapeA()->getBody()->getNode();
      engine::Node* b = c.getShapeB()->getBody()->getNode();
      return !a || !b || c.getNormal().y > -2;  // the play scene's test is about as cheap
    };
    world->addContactListener(listener);
    // The RefPtr keeps the scene alive through this clear, which must come after the whole tree is
    // attached to it.
    engine::AutoreleasePool::getInstance().clear();
  }
  ~WorldStage() {
    scene.reset();
    engine::AutoreleasePool::getInstance().clear();
  }

  void step() {
    ++frame;
    for (auto& [b, node] : movers) {
      // A swing's node is its pivot, which only turns; placing it by positionAt() as well would
      // move the weight twice.
      if (b->kind != StageBody::Kind::kSwinging) node->setPosition(positionAt(*b, frame));
      node->setRotation(rotationAt(*b, frame));
    }
    // This comes before the update, so the same frame already simulates the new fall. The velocity
    // is set too, or the ball would start again with the speed it fell at.
    if (ballOut(ball->getPosition())) {
      ball->setPosition(kBallStart);
      ball->getPhysicsBody()->setVelocity(kBallVelocity);
    }
    world->update(kFrame);
  }
};

// --- the same shapes in a bare Chipmunk space, moved by hand ---

cpBool bareBegin(cpArbiter* arb, cpSpace*, cpDataPointer) {
  CP_ARBITER_GET_SHAPES(arb, a, b);
  // Chipmunk's normal has length 1, so its y stays above -2 and each contact is accepted: the
  // callback costs time but does not alter the motion.
  return cpShapeGetUserData(a) == nullptr || cpShapeGetUserData(b) == nullptr || cpArbiterGetNormal(arb).y > -2;
}

// Owns raw Chipmunk objects. The destructor frees just what is listed in shapes and bodies, so
// whatever is added to the space must be listed there as well.
struct BareStage {
  cpSpace* space = cpSpaceNew();
  std::vector<StageBody> layout = stageBodies();
  std::vector<std::pair<const StageBody*, cpBody*>> movers;
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;
  cpBody* ball = nullptr;
  int frame = 0;

  void addShapes(cpBody* body, const StageBody& b) {
    auto add = [&](cpShape* s) {
      cpShapeSetElasticity(s, 0.5);
      cpShapeSetFriction(s, 0.5);
      cpShapeSetUserData(s, body);
      cpSpaceAddShape(space, s);
      shapes.push_back(s);
    };
    switch (b.shape) {
      case StageBody::Shape::kCircle:
        add(cpCircleShapeNew(body, b.radius, cpvzero));
        break;
      case StageBody::Shape::kBox:
        add(cpBoxShapeNew(body, b.size.width, b.size.height, 0));
        break;
      case StageBody::Shape::kChain:
        // Starts at 1 because each segment joins a point to the one before it: the drawn line's 4
        // points give 3 segments.
        for (size_t i = 1; i < b.pieces[0].size(); ++i) {
          const auto& p = b.pieces[0];
          add(cpSegmentShapeNew(body, cpv(p[i - 1].x, p[i - 1].y), cpv(p[i].x, p[i].y), b.radius));
        }
        break;
      case StageBody::Shape::kPolygon:
        for (const auto& piece : b.pieces) {
          std::vector<cpVect> v;
          for (const auto& p : piece) v.push_back(cpv(p.x, p.y));
          add(cpPolyShapeNew(body, static_cast<int>(v.size()), v.data(), cpTransformIdentity, 0));
        }
        break;
    }
  }

  BareStage() {
    cpSpaceSetGravity(space, cpv(0, -50));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space);
    handler->beginFunc = bareBegin;
    for (const StageBody& b : layout) {
      const bool moving = b.kind != StageBody::Kind::kStill;
      cpBody* body = cpSpaceAddBody(space, moving ? cpBodyNewKinematic() : cpBodyNewStatic());
      // At frame 0 the sines are 0, so this is the layout position for each kind, and the angle
      // can stay at 0.
      cpBodySetPosition(body, cpv(positionAt(b, 0).x, positionAt(b, 0).y));
      addShapes(body, b);
      bodies.push_back(body);
      if (moving) movers.emplace_back(&b, body);
    }
    ball = cpSpaceAddBody(space, cpBodyNew(10, 100));
    cpBodySetPosition(ball, cpv(kBallStart.x, kBallStart.y));
    cpBodySetVelocity(ball, cpv(kBallVelocity.x, kBallVelocity.y));
    // A StageBody is a circle by default, so the radius is all that addShapes needs.
    StageBody round;
    round.radius = kBallRadius;
    addShapes(ball, round);
    bodies.push_back(ball);
  }
  ~BareStage() {
    // Shapes refer to their bodies and both are registered with the space, so shapes go first,
    // then bodies, then the space.
    for (cpShape* s : shapes) {
      cpSpaceRemoveShape(space, s);
      cpShapeFree(s);
    }
    for (cpBody* b : bodies) {
      cpSpaceRemoveBody(space, b);
      cpBodyFree(b);
    }
    cpSpaceFree(space);
  }

  void step() {
    ++frame;
    // A frame of 1/60 s at speed 6 is 0.1 s of simulated time.
    const double dt = kFrame * kSpeed;
    double fastestMover = 0;
    for (auto& [b, body] : movers) {
      engine::Vec2 to = positionAt(*b, frame);
      // Kinematic bodies are driven by velocity, so that contacts feel their motion. This one
      // covers the distance to the frame's target in exactly dt.
      cpVect v = cpvmult(cpvsub(cpv(to.x, to.y), cpBodyGetPosition(body)), 1 / dt);
      // Node rotation is clockwise in degrees, Chipmunk's angle counterclockwise in radians, hence
      // the minus sign.
      double w = (-rotationAt(*b, frame) * kDegrees - cpBodyGetAngle(body)) / dt;
      cpBodySetVelocity(body, v);
      cpBodySetAngularVelocity(body, w);
      // Turning counts as the speed of a point 150 from the centre: 3 degrees a frame is about
      // 0.52 rad/s, or 79 units a second.
      fastestMover = std::max(fastestMover, cpvlength(v) + std::fabs(w) * 150);
    }
    cpVect p = cpBodyGetPosition(ball);
    if (ballOut(engine::Vec2(static_cast<float>(p.x), static_cast<float>(p.y)))) {
      cpBodySetPosition(ball, cpv(kBallStart.x, kBallStart.y));
      cpBodySetVelocity(ball, cpv(kBallVelocity.x, kBallVelocity.y));
    }
    // The same rule as the world: no sub-step longer than 1/60 s or 16 pixels of travel.
    double travel = (cpvlength(cpBodyGetVelocity(ball)) + fastestMover) * dt;
    // dt * 60 is 6, so a frame takes at least 6 sub-steps; a travel of 200 gives 12.5 and so 13.
    // The small subtraction keeps a rounding error just above 6 from costing a seventh.
    int n = static_cast<int>(std::ceil(std::max(dt * 60, travel / 16) - 1e-4));
    // The cap wins over the travel rule: beyond 1024 pixels of travel the sub-steps get longer
    // than 16.
    n = std::clamp(n, 1, 64);
    for (int i = 0; i < n; ++i) cpSpaceStep(space, dt / n);
    // Sets the exact pose after the steps, so that integration error does not build up and the
    // next frame's velocity starts from the right place.
    for (auto& [b, body] : movers) {
      engine::Vec2 to = positionAt(*b, frame);
      cpBodySetPosition(body, cpv(to.x, to.y));
      cpBodySetAngle(body, -rotationAt(*b, frame) * kDegrees);
    }
  }
};

// Stage needs step() and a layout member. Its construction and the first 120 steps stay outside
// the timed loop.
template <typename Stage>
void runFrames(benchmark::State& state) {
  Stage stage;
  for (int i = 0; i < 120; ++i) stage.step();  // past the first placement and the first fall
  for (auto _ : state) stage.step();
  state.counters["gimmicks"] = gimmickCount(stage.layout);
}

void BM_PhysicsWorldFrame(benchmark::State& state) { runFrames<WorldStage>(state); }
void BM_BareChipmunkFrame(benchmark::State& state) { runFrames<BareStage>(state); }

}  // namespace

BENCHMARK(BM_BareChipmunkFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsWorldFrame)->Unit(benchmark::kMicrosecond);
