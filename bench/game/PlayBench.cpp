// Level play: building the scene of the largest bundled stage, one whole director frame (headless:
// visited and batched, not filled) of a 40-gimmick stage with 500 drawn segments against a bare
// Chipmunk space holding the same shapes, the cost of a touch move from the first to the 5,000th
// of one stroke, and the frames of a clear.
//   game_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "BareShapes.h"
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "Database/DatabaseSetup.h"
#include "Game/BallLauncher.h"
#include "Game/GameScene.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/LineDrawer.h"
#include "Game/Outcome/StageResult.h"
#include "Manager/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "input/Touch.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using engine::Vec2;

namespace {

// Shared by the play scene and the bare space, so both advance by the same time per frame.
constexpr float kFrame = 1.0f / 60;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes its own copy, because nth_element reorders it. An even count gives the upper middle value:
// 1, 2, 3, 4 yields 3.
double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// Uses the steady clock, so a change of the system time cannot distort a sample.
template <typename Step>
double timedMicros(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The model a first start has for level play, with `tmx` as normal stage 1.
void prepareModel(const std::string& tmx) {
  engine::setLogToStderr(false);
  engine::AudioEngine::getInstance().useSilentBackend();
  engine::Director::getInstance()->reset();
  // The old model must go before getInstance() below, or the pointer would refer to the discarded
  // one.
  GameManager::resetInstance();
  engine::FileUtils::getInstance().setSearchPaths({TAVISU_RESOURCES_DIR});
  GameManager* model = GameManager::getInstance();
  model->userStatus.characterId = 1;
  model->userStatus.tutorialStep = 5;
  model->characters[1].id = 1;
  model->characters[1].name = "たびすけ";
  model->areas[1] = Area{1, 0, 1};
  model->gameMaster = GameMaster{};
  GameMaster& master = model->gameMaster;
  master.requiredStageClearCountForNextArea = 6;
  master.drawingLineWidth = 18;
  master.drawingLineDensity = 1;
  master.drawingLineRestitution = 0.3f;
  master.drawingLineFriction = 0.6f;
  master.gameSpeed = 6;
  master.edgeLineWidth = 4;
  model->tileds[1] = Tiled{1, tmx};
  // The stage number must match the key in tileds above, which holds the given map.
  model->setCurrentStage(CurrentStage{StageType::kNormal, 1});
}

// The bundled stage with the most objects and tiles.
std::string largestStage() {
  std::string best;
  size_t bestCount = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAVISU_SOURCE_DIR) + "/content/stages")) {
    const std::string text = readFile(entry.path());
    size_t count = 0;
    // Counts opening tags only: in "</object>" a slash follows the bracket, so it does not match.
    for (size_t at = text.find("<object"); at != std::string::npos; at = text.find("<object", at + 1)) ++count;
    // Commas separate the CSV tile cells, so they stand in for the tile count.
    for (char c : text) count += c == ',';
    // A tie keeps the stage met first; without any countable stage the result stays empty.
    if (count > bestCount) {
      bestCount = count;
      best = text;
    }
  }
  return best;
}

void BM_BuildLargestStage(benchmark::State& state) {
  prepareModel(largestStage());
  std::vector<double> times;
  for (auto _ : state) {
    engine::RefPtr<engine::Scene> scene;
    times.push_back(timedMicros([&] { scene = GameScene::createScene(); }));
    state.PauseTiming();
    // Dropping the reference and then clearing the pool lets this iteration's objects go while the
    // timer is paused, so they neither pile up nor count as build time.
    scene.reset();
    engine::AutoreleasePool::getInstance().clear();
    state.ResumeTiming();
  }
  state.counters["build_us"] = median(times);
}
BENCHMARK(BM_BuildLargestStage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Forty gimmicks of every kind with a body or motion, spread over the field.
std::string fortyGimmickStage() {
  std::ostringstream objects;
  int id = 1;
  auto tile = [&](const char* gid, int x, int y, const std::string& extra = "") {
    objects << "  <object id=\"" << id++ << "\" gid=\"" << gid << "\" x=\"" << x << "\" y=\"" << y
            << "\" width=\"32\" height=\"32\""
            << (extra.empty() ? "/>\n" : ">\n   <properties>" + extra + "</properties>\n  </object>\n");
  };
  auto pair = [&](const char* gid, const char* type, const std::string& group, int x, int y, int toX) {
    const std::string motion =
        "<property name=\"group\" value=\"" + group + "\"/><property name=\"duration\" value=\"1.5\"/>";
    tile(gid, x, y,
         std::string("<property name=\"type\" value=\"") + type + "\"/>" + motion +
             "<property name=\"state\" value=\"before\"/>");
    tile(gid, toX, y,
         std::string("<property name=\"type\" value=\"") + type + "\"/><property name=\"group\" value=\"" + group +
             "\"/><property name=\"state\" value=\"after\"/>");
  };
  const char* kinds[] = {"1032", "5", "262", "284", "411"};
  for (int i = 0; i < 20; ++i) tile(kinds[i % 5], 96 + (i % 5) * 180, 160 + (i / 5) * 220);
  for (int i = 0; i < 5; ++i)
    pair("1032", "moving", "m" + std::to_string(i), 64 + i * 180, 100 + i * 40, 140 + i * 180);
  for (int i = 0; i < 5; ++i)
    pair("517", "movingNeedle", "n" + std::to_string(i), 64 + i * 180, 1000 - i * 40, 140 + i * 180);
  std::ostringstream tiles;
  int needles = 0;
  for (int row = 0; row < 33; ++row) {
    for (int column = 0; column < 30; ++column) {
      const bool needle = row == 31 && column % 3 == 0 && needles < 10;
      needles += needle;
      tiles << (needle ? 194 : 0) << (row == 32 && column == 29 ? "" : ",");
    }
    tiles << "\n";
  }
  return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"30\" height=\"33\" "
         "tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" source=\"tavisu.tsx\"/>\n"
         " <layer name=\"tileLayer\" width=\"30\" height=\"33\"><data encoding=\"csv\">\n" +
         tiles.str() +
         "</data></layer>\n <objectgroup name=\"systemLayer\">\n  <object id=\"900\" gid=\"1027\" x=\"496\" y=\"32\" "
         "width=\"32\" height=\"32\"/>\n </objectgroup>\n <objectgroup name=\"objectLayer\">\n" +
         objects.str() + " </objectgroup>\n</map>\n";
}

// A play scene with the forty gimmicks, ten strokes of fifty segments each and the ball out.
class PlayStage {
 public:
  PlayStage() {
    prepareModel(fortyGimmickStage());
    // A headless frame as the game runs it: the whole scene visited and batched, nothing filled.
    engine::Director* director = engine::Director::getInstance();
    director->setRenderBackend(engine::SdlRenderBackend::createOffscreen(540, 960));
    director->setDesignResolutionSize(960, 1704);
    director->setRasterizesOnlyCaptures(true);
    scene = GameScene::createScene();
    director->runWithScene(scene.get());
    play = GameScene::fromScene(scene.get());
    world = engine::PhysicsWorld::getWorldOf(play);
    const float base = GameObject::fieldBaseY();
    for (int s = 0; s < 10; ++s) {
      std::vector<Vec2> points;
      for (int i = 0; i <= 50; ++i) points.emplace_back(40 + i * 17.6f, base + 80 + s * 95 + (i % 2) * 6);
      draw(points, s);
    }
    play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
    for (int i = 0; i < 60; ++i) frame();
  }
  ~PlayStage() {
    scene.reset();
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance().clear();
  }

  // A whole frame of the director: actions, particles, the scene's step and its physics world,
  // then the visit of every node.
  void frame() {
    engine::Director::getInstance()->mainLoop(kFrame);
    keepBallInFlight();
  }

  engine::RefPtr<engine::Scene> scene;
  // Plain pointers looked up from the scene in the constructor; they own nothing.
  GameScene* play = nullptr;
  engine::PhysicsWorld* world = nullptr;

 private:
  void draw(const std::vector<Vec2>& points, int finger) {
    // Held for the whole stroke, since the same touch object is passed to the began, moved and
    // ended handlers.
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(finger, points.front()));
    play->onTouchesBegan({touch.get()}, nullptr);
    for (const Vec2& p : points) {
      touch->moveTo(p);
      play->onTouchesMoved({touch.get()}, nullptr);
    }
    play->onTouchesEnded({touch.get()}, nullptr);
  }
  // The stage never ends: a ball that stops or drops out is thrown in again from the top.
  void keepBallInFlight() {
    engine::Node* ball = play->getBall();
    engine::PhysicsBody* body = ball ? ball->getPhysicsBody() : nullptr;
    if (!body) return;
    if (ball->getPositionY() < GameObject::fieldBaseY() || body->getVelocity().length() < 20) {
      ball->setOpacity(255);
      play->getBallLauncher().renewBall();
      // The ball is fetched again after renewBall instead of reusing the pointer taken before it.
      // The new speed, about 361, is well above the limit of 20, so the throw does not trigger
      // itself again.
      play->getBall()->setPosition(480, GameObject::fieldBaseY() + 1000);
      play->getBall()->getPhysicsBody()->setVelocity(Vec2(300, 200));
    }
  }
};

// The same shapes in a bare space: static copies of the bodies that stand still, kinematic
// copies of those that move, set each frame to the velocities the world gave them, a dynamic
// ball, and the sub-steps the world took.
class BareSpace {
 public:
  // Copies the bodies the world holds at this moment; later ones are not picked up. The world is
  // kept by reference and must outlive this object.
  explicit BareSpace(const engine::PhysicsWorld& world) : world(world), space(cpSpaceNew()) {
    cpSpaceSetGravity(space, cpv(0, -50));
    for (engine::PhysicsBody* body : world.getAllBodies()) mirror(body);
  }
  ~BareSpace() {
    // Shapes refer to their bodies, so they go first, then the bodies, then the space; cpSpaceFree
    // does not free what was added to it.
    for (cpShape* shape : shapes.shapes()) {
      cpSpaceRemoveShape(space, shape);
      cpShapeFree(shape);
    }
    for (auto& entry : bodies) {
      cpSpaceRemoveBody(space, entry.second);
      cpBodyFree(entry.second);
    }
    cpSpaceFree(space);
  }

  void frame() {
    for (auto& entry : bodies) {
      // Only kinematic entries read their source body. The ball's source is therefore left alone,
      // which matters because the play scene renews its ball.
      if (cpBodyGetType(entry.second) != CP_BODY_TYPE_KINEMATIC) continue;
      const Vec2 v = entry.first->getVelocity();
      cpBodySetVelocity(entry.second, cpv(v.x, v.y));
      cpBodySetAngularVelocity(entry.second, entry.first->getAngularVelocity());
    }
    // At least one step, so the division below is defined even when the world reports none. At
    // speed 6 with 5 substeps, 0.1 seconds is stepped as five times 0.02.
    const int substeps = std::max(1, world.getSubstepCount());
    const cpFloat simulated = kFrame * world.getSpeed();
    for (int i = 0; i < substeps; ++i) cpSpaceStep(space, simulated / substeps);
    // The same limits and throw as keepBallInFlight, but the existing body is moved instead of
    // renewed.
    if (ball && (cpBodyGetPosition(ball).y < GameObject::fieldBaseY() || cpvlength(cpBodyGetVelocity(ball)) < 20)) {
      cpBodySetPosition(ball, cpv(480, GameObject::fieldBaseY() + 1000));
      cpBodySetVelocity(ball, cpv(300, 200));
    }
  }

 private:
  void mirror(engine::PhysicsBody* source) {
    cpBody* body = nullptr;
    if (source->isDynamic()) {
      body = cpBodyNew(10, 100);
      ball = body;
    } else {
      // The gimmick is the parent of the node that carries the body. A body without a node, or
      // with another kind of parent, gives null and becomes static.
      auto* gimmick = source->getNode() ? dynamic_cast<GameObject*>(source->getNode()->getParent()) : nullptr;
      body = gimmick && gimmick->getGameObjectType() != GameObject::kNeedle ? cpBodyNewKinematic() : cpBodyNewStatic();
    }
    cpSpaceAddBody(space, body);
    const Vec2 p = source->getPosition();
    // Position and angle are set before the shapes are copied, because Chipmunk places a shape by
    // its body's transform when it is added.
    cpBodySetPosition(body, cpv(p.x, p.y));
    // The engine's degrees turn the opposite way from Chipmunk's radians: 90 becomes -π/2.
    cpBodySetAngle(body, -source->getRotation() * M_PI / 180);
    bodies.emplace_back(source, body);
    for (engine::PhysicsShape* shape : source->getShapes()) shapes.copy(body, *shape);
  }

  const engine::PhysicsWorld& world;
  cpSpace* space;
  cpBody* ball = nullptr;
  std::vector<std::pair<engine::PhysicsBody*, cpBody*>> bodies;
  // Must stay declared after space, since members are initialised in declaration order and this
  // one uses it.
  bench_support::BareShapes shapes{space, 18};
};

// Alternating frames of both, so that the machine's load falls on both alike; per-frame medians.
void BM_PlayFrameAgainstBareSpace(benchmark::State& state) {
  PlayStage stage;
  // Built after the stage, so the strokes already drawn are copied too, and destroyed before it,
  // so the world reference stays valid.
  BareSpace bare(*stage.world);
  std::vector<double> playTimes, bareTimes;
  for (auto _ : state) {
    // The play frame goes first: the bare frame then reads the velocities and substep count that
    // this same frame left in the world.
    playTimes.push_back(timedMicros([&] { stage.frame(); }));
    bareTimes.push_back(timedMicros([&] { bare.frame(); }));
  }
  const double playMedian = median(playTimes), bareMedian = median(bareTimes);
  state.counters["play_us"] = playMedian;
  state.counters["bare_us"] = bareMedian;
  state.counters["ratio"] = playMedian / bareMedian;
  // Reported so that a run shows how many segments and gimmicks its times really belong to.
  state.counters["segments"] = static_cast<double>(stage.play->getLineDrawer().getSegmentCount());
  state.counters["gimmicks"] = static_cast<double>(stage.play->getGimmicks().size());
}
BENCHMARK(BM_PlayFrameAgainstBareSpace)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One stroke of 5,000 moves inside the field: the median cost of the first hundred moves and of
// the last hundred.
void BM_TouchMovesStayFlat(benchmark::State& state) {
  constexpr int kMoves = 5000, kWindow = 100;
  prepareModel(fortyGimmickStage());
  std::vector<double> first, last;
  for (auto _ : state) {
    state.PauseTiming();
    engine::RefPtr<engine::Scene> scene(GameScene::createScene());
    GameScene* play = GameScene::fromScene(scene.get());
    const float base = GameObject::fieldBaseY();
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, Vec2(20, base + 500)));
    // The stroke begins while the timer is paused, so only moves are measured.
    play->onTouchesBegan({touch.get()}, nullptr);
    state.ResumeTiming();
    for (int i = 1; i <= kMoves; ++i) {
      // Keeps x within 20 to 919 and y within 100 to 999 above the base. Move 1000 lands at x 120,
      // base + 800.
      touch->moveTo(Vec2(20 + (i % 900), base + 100 + (i * 7) % 900));
      const double us = timedMicros([&] { play->onTouchesMoved({touch.get()}, nullptr); });
      // The windows cover moves 1 to 100 and 4901 to 5000. Samples gather over all iterations, so
      // 20 iterations give 2,000 in each.
      if (i <= kWindow) first.push_back(us);
      if (i > kMoves - kWindow) last.push_back(us);
    }
    state.PauseTiming();
    play->onTouchesEnded({touch.get()}, nullptr);
    scene.reset();
    engine::AutoreleasePool::getInstance().clear();
    state.ResumeTiming();
  }
  state.counters["first_us"] = median(first);
  state.counters["last_us"] = median(last);
  // Near 1 when a move costs the same however long the stroke already is; growth with length
  // pushes it up.
  state.counters["ratio"] = median(last) / median(first);
}
BENCHMARK(BM_TouchMovesStayFlat)->Unit(benchmark::kMillisecond)->Iterations(20);

// The character at x 480 and one flying enemy right below its hand.
const char* const kOneEnemyStage =
    "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"30\" height=\"33\" "
    "tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" source=\"tavisu.tsx\"/>\n"
    " <objectgroup name=\"systemLayer\">\n  <object id=\"1\" gid=\"1027\" x=\"496\" y=\"32\" width=\"32\" "
    "height=\"32\"/>\n </objectgroup>\n <objectgroup name=\"objectLayer\">\n  <object id=\"2\" gid=\"1032\" "
    "type=\"flying\" x=\"480\" y=\"700\" width=\"32\" height=\"32\"/>\n </objectgroup>\n</map>\n";

// A clear as the director runs it (physics, the scene's step, actions, drawing), on a launched
// database so that the save writes and syncs: the median of the frame that brings the success
// popup and of the worst frame of the second after it (the save lands there).
void BM_ClearFrame(benchmark::State& state) {
  std::string templ = (std::filesystem::temp_directory_path() / "tavisu-clear-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(templ.data());
  std::vector<double> clearFrames, worstAfter;
  engine::Director* director = engine::Director::getInstance();
  const auto frameMillis = [director] { return timedMicros([director] { director->mainLoop(kFrame); }) / 1000; };
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    prepareModel(kOneEnemyStage);
    engine::FileUtils::getInstance().setWritablePath(dir.string() + "/");
    DatabaseSetup::initSqlite();
    director->runWithScene(GameScene::createScene());
    director->mainLoop(kFrame);
    GameScene* play = GameScene::fromScene(director->getRunningScene());
    play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
    state.ResumeTiming();
    double clear = -1;
    for (int i = 0; i < 600 && clear < 0; ++i) {
      const double ms = frameMillis();
      if (play->getChildByName(StageResult::kSuccessName)) clear = ms;
    }
    double worst = 0;
    for (int i = 0; i < 60; ++i) worst = std::max(worst, frameMillis());
    state.PauseTiming();
    if (clear < 0) state.SkipWithError("the stage was not cleared");
    clearFrames.push_back(clear);
    worstAfter.push_back(worst);
    director->reset();
    engine::AutoreleasePool::getInstance().clear();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  state.counters["clear_frame_ms"] = median(clearFrames);
  state.counters["worst_after_ms"] = median(worstAfter);
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
