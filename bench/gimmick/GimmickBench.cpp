// One frame of a stage with 40 gimmicks and a moving ball (gimmick steps, the black holes'
// pull and the physics world), against a bare Chipmunk space holding the same shapes and stepped
// with the same sub-steps. Run both in one process and compare their medians:
//   gimmick_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "BareShapes.h"
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/ObjectState.h"
#include "Game/PEShapeCache.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = 6;
constexpr int kWarmUpFrames = 120;

// Ten kinds with bodies or motion, four of each, spread over the field.
ValueMap gimmickAt(int i) {
  static const char* const kTypes[] = {"needle",          "flying",   "blackHole", "moving", "movingNeedle",
                                       "movingRectangle", "pendulum", "gear",      "cannon", "coin"};
  const int column = i % 8, row = i / 8;
  ValueMap map = {{"type", Value(kTypes[i % 10])},
                  {"x", Value(64 + column * 112)},
                  {"y", Value(96 + row * 200)},
                  {"destinationX", Value(64.0f + column * 112 + 48)},
                  {"destinationY", Value(96.0f + row * 200)},
                  {"duration", Value(1.5f)},
                  {"width", Value(96)},
                  {"height", Value(24)},
                  {"direction", Value(i % 4)},
                  {"rangeRadius", Value(250.0f)},
                  {"blackHoleForce", Value(500.0f)}};
  return map;
}

// The stage as play runs it: a physics scene, the gimmicks, a closed field and a ball.
class Stage {
 public:
  Stage() {
    engine::setLogToStderr(false);
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance().setSearchPaths({TAVISU_RESOURCES_DIR});
    scene = engine::Scene::create();
    world = engine::PhysicsWorld::addToScene(scene.get());
    world->setGravity(Vec2(0, -50));
    world->setSpeed(kSpeed);
    for (int i = 0; i < 40; ++i) {
      ObjectState state;
      GameObject* gimmick = state.getObjectByState(gimmickAt(i));
      scene->addChild(gimmick, 4);
      gimmicks.push_back(gimmick);
    }
    addWalls();
    addBall();
    scene->onEnter();
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }
  ~Stage() {
    scene->onExit();
    gimmicks.clear();
    scene.reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::getInstance()->reset();
  }

  void frame() {
    for (GameObject* gimmick : gimmicks) gimmick->proceedStep(kFrame, true, Vec2::ZERO);
    engine::PhysicsBody* body = ball->getPhysicsBody();
    for (GameObject* gimmick : gimmicks) {
      if (gimmick->canApplyImpulse()) body->applyImpulse(gimmick->getBallImpulse(kFrame, ball->getPosition()));
    }
    world->update(kFrame);
    keepBallMoving();
  }

  engine::RefPtr<engine::Scene> scene;
  engine::PhysicsWorld* world = nullptr;
  std::vector<GameObject*> gimmicks;
  engine::Node* ball = nullptr;

 private:
  void addWalls() {
    engine::Node* walls = engine::Node::create();
    auto* body = engine::PhysicsBody::createEdgeChain({{0, 360}, {960, 360}, {960, 1416}, {0, 1416}, {0, 360}},
                                                      engine::PhysicsMaterial(0.1f, 0.9f, 0.2f), 8);
    body->setDynamic(false);
    body->attachToNode(walls);
    scene->addChild(walls);
  }
  void addBall() {
    ball = engine::Node::create();
    ball->setPosition(480, 1200);
    PEShapeCache::getInstance()->addBodysWithFile("game_res/physics/tavisu.plist");
    engine::PhysicsBody* body = PEShapeCache::getInstance()->getPhysicsBodyByName("item");
    body->setMass(10);
    body->setMoment(100);
    body->setVelocity(Vec2(300, 0));
    body->attachToNode(ball);
    scene->addChild(ball, 5);
  }
  // A ball that came to rest is thrown again, so that every frame has a ball in flight.
  void keepBallMoving() {
    engine::PhysicsBody* body = ball->getPhysicsBody();
    if (body->getVelocity().length() < 20) body->setVelocity(Vec2(300, 400));
  }
};

// Poses of every body of the world after each recorded frame, in the world's body order.
struct Recording {
  std::vector<int> substeps;
  std::vector<std::vector<Vec2>> positions;
  std::vector<std::vector<float>> rotations;  // degrees, clockwise
};

Recording record(Stage& stage, int frames) {
  Recording out;
  for (int i = 0; i < frames; ++i) {
    stage.frame();
    out.substeps.push_back(stage.world->getSubstepCount());
    out.positions.emplace_back();
    out.rotations.emplace_back();
    for (engine::PhysicsBody* body : stage.world->getAllBodies()) {
      out.positions.back().push_back(body->getPosition());
      out.rotations.back().push_back(body->getRotation());
    }
  }
  return out;
}

// The same shapes in a bare space: static copies of the bodies that stay, kinematic copies of
// the bodies that move, driven each frame with the velocities that carry them along the poses the
// world recorded, and a dynamic ball; each frame takes the sub-steps the world took.
class BareSpace {
 public:
  BareSpace(const engine::PhysicsWorld& world, Recording recording)
      : space(cpSpaceNew()), recording(std::move(recording)) {
    cpSpaceSetGravity(space, cpv(0, -50));
    for (engine::PhysicsBody* body : world.getAllBodies()) copy(*body);
  }
  ~BareSpace() {
    for (cpShape* shape : shapes.shapes()) {
      cpSpaceRemoveShape(space, shape);
      cpShapeFree(shape);
    }
    for (cpBody* body : bodies) {
      if (body != cpSpaceGetStaticBody(space)) {
        cpSpaceRemoveBody(space, body);
        cpBodyFree(body);
      }
    }
    cpSpaceFree(space);
  }

  void frame() {
    const size_t count = recording.substeps.size();
    const size_t now = next % count, then = (next + 1) % count;
    const cpFloat simulated = kFrame * kSpeed;
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (cpBodyGetType(bodies[i]) != CP_BODY_TYPE_KINEMATIC) continue;
      const Vec2 p = recording.positions[now][i], q = recording.positions[then][i];
      const float turn = recording.rotations[then][i] - recording.rotations[now][i];
      if (then == 0) {  // the recording starts over: jump back
        cpBodySetPosition(bodies[i], cpv(q.x, q.y));
        cpBodySetVelocity(bodies[i], cpvzero);
        continue;
      }
      cpBodySetVelocity(bodies[i], cpv((q.x - p.x) / simulated, (q.y - p.y) / simulated));
      cpBodySetAngularVelocity(bodies[i], -turn * M_PI / 180 / simulated);
    }
    const int substeps = std::max(1, recording.substeps[now]);
    for (int i = 0; i < substeps; ++i) cpSpaceStep(space, simulated / substeps);
    if (ball && cpvlength(cpBodyGetVelocity(ball)) < 20) cpBodySetVelocity(ball, cpv(300, 400));
    ++next;
  }

 private:
  void copy(const engine::PhysicsBody& source) {
    cpBody* body = nullptr;
    if (source.isDynamic()) {
      body = cpSpaceAddBody(space, cpBodyNew(10, 100));
      ball = body;
    } else if (moves(source)) {
      body = cpSpaceAddBody(space, cpBodyNewKinematic());
    } else {
      body = cpSpaceAddBody(space, cpBodyNewStatic());
    }
    const Vec2 p = recording.positions[0][bodies.size()];
    cpBodySetPosition(body, cpv(p.x, p.y));
    cpBodySetAngle(body, -recording.rotations[0][bodies.size()] * M_PI / 180);
    bodies.push_back(body);
    for (engine::PhysicsShape* shape : source.getShapes()) shapes.copy(body, *shape);
  }
  static bool moves(const engine::PhysicsBody& body) {
    auto* gimmick = body.getNode() ? dynamic_cast<GameObject*>(body.getNode()->getParent()) : nullptr;
    if (!gimmick) return false;
    switch (gimmick->getGameObjectType()) {
      case GameObject::kMoving:
      case GameObject::kMovingNeedle:
      case GameObject::kMovingRectangle:
      case GameObject::kPendulum:
      case GameObject::kGear:
      case GameObject::kCannon:
        return true;
      default:
        return false;
    }
  }

  cpSpace* space;
  Recording recording;
  size_t next = 0;
  cpBody* ball = nullptr;
  std::vector<cpBody*> bodies;
  bench_support::BareShapes shapes{space, 8};
};

double median(std::vector<double> samples) {
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

template <typename Step>
double timed(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Both sides frame by frame, alternating, so that the load of the machine falls on both alike;
// the counters are the per-frame medians in microseconds and their ratio.
void BM_StageAgainstBareSpace(benchmark::State& state) {
  Stage recorded;
  Recording recording = record(recorded, 600);
  BareSpace bare(*recorded.world, std::move(recording));
  Stage stage;
  std::vector<double> stageTimes, bareTimes;
  for (auto _ : state) {
    stageTimes.push_back(timed([&] { stage.frame(); }));
    bareTimes.push_back(timed([&] { bare.frame(); }));
  }
  const double stageMedian = median(stageTimes), bareMedian = median(bareTimes);
  state.counters["stage_us"] = stageMedian;
  state.counters["bare_us"] = bareMedian;
  state.counters["ratio"] = stageMedian / bareMedian;
  state.counters["bodies"] = static_cast<double>(stage.world->getAllBodies().size());
}
BENCHMARK(BM_StageAgainstBareSpace)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
