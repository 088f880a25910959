/*
 * Times how long the stage and character selection scenes take to build, and how long frames take
 * while the stage pages slide. Each benchmark first fills the shared game model and then resets
 * the director and gives it a renderer; the scenes are created last, since they get no arguments
 * and depend on that shared state. The two build benchmarks share one loop on a null renderer,
 * whereas the page turn really draws, offscreen.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Manager/GameManager.h"
#include "Menu/CharacterSelectScene.h"
#include "Menu/StageSelectScene.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "render/NullRenderBackend.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "ui/PageView.h"

namespace {

// The bundled game's size: 27 stages in three areas, all open, and twelve characters, all owned.
void fillModel() {
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance().addSearchPath(TAVISU_RESOURCES_DIR, true);
  GameManager::resetInstance();
  GameManager& m = *GameManager::getInstance();
  for (int id = 1; id <= 27; ++id) m.stages[id] = Stage{id};
  for (int id = 1; id <= 3; ++id) {
    m.areas[id] = Area{id, 10, id};
    m.userAreas[id] = UserArea{id, true};
  }
  for (int id = 1; id <= 12; ++id) {
    Character c;
    c.id = id;
    c.name = "キャラ" + std::to_string(id);
    c.displayOrder = id;
    m.characters[id] = c;
    m.userCharacters[id] = UserCharacter{id, true, 1};
  }
  m.userStatus.characterId = 1;
  m.userStatus.tutorialStep = 5;
}

// Takes over the renderer and passes it on to the director. The reset comes first, so that the new
// renderer and design size are set on a fresh director.
void useBackend(std::unique_ptr<engine::RenderBackend> backend) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setRenderBackend(std::move(backend));
  director->setDesignResolutionSize(960, 1704);
}

// The build callable returns the new scene, which is kept from being optimized away and then
// released with the pool. That release happens in every iteration and is part of the time.
template <typename Build>
void buildRepeatedly(benchmark::State& state, Build build) {
  fillModel();
  useBackend(std::make_unique<engine::NullRenderBackend>(engine::Size(540, 960)));
  build();  // fills the layout cache
  engine::AutoreleasePool::getInstance().clear();
  for (auto _ : state) {
    benchmark::DoNotOptimize(build());
    engine::AutoreleasePool::getInstance().clear();
  }
}

void BM_BuildStageSelectWith27Stages(benchmark::State& state) {
  buildRepeatedly(state, [] { return StageSelectScene::createScene(); });
}
BENCHMARK(BM_BuildStageSelectWith27Stages)->Unit(benchmark::kMillisecond);

void BM_BuildCharacterSelectWithEveryCharacter(benchmark::State& state) {
  buildRepeatedly(state, [] {
    // The selection itself is the last child of the scene returned here. If that child were of
    // another type, the list would be skipped and only the scene measured.
    engine::Scene* scene = CharacterSelectScene::createScene();
    // The list is built a moment after the scene; build it now so that it is measured.
    if (auto* select = dynamic_cast<CharacterSelectScene*>(scene->getChildren().back())) select->initializeListView();
    return scene;
  });
}
BENCHMARK(BM_BuildCharacterSelectWithEveryCharacter)->Unit(benchmark::kMillisecond);

// One frame per iteration on the offscreen renderer at 540 x 960, the normal pages sliding back
// and forth; the slowest frame is reported beside the median.
void BM_PageTurnFrameOffscreen(benchmark::State& state) {
  fillModel();
  useBackend(engine::SdlRenderBackend::createOffscreen(540, 960));
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* wrapper = StageSelectScene::createScene();
  director->runWithScene(wrapper);
  auto* scene = dynamic_cast<StageSelectScene*>(wrapper->getChildren().back());
  // One simulated second goes by before the measured frames, so the scene's start does not count
  // as its slowest frame.
  for (int i = 0; i < 60; ++i) director->mainLoop(1.f / 60);
  engine::PageView* view = scene->getPageView(StageType::kNormal);
  double slowest = 0;
  int frame = 0;
  for (auto _ : state) {
    // A turn starts at frame 0 and then every 40 frames, about 0.67 seconds of simulated time
    // apart, so the 400 iterations hold ten turns. From page 0 it goes to page 1, and from any
    // other page back to 0.
    if (frame++ % 40 == 0) view->scrollToPage(view->getCurrentPageIndex() == 0 ? 1 : 0);
    // The benchmark's own time is averaged over the iterations and would hide a single slow frame,
    // so each frame is also timed by hand. This clock covers only the main loop, not the call that
    // starts a turn.
    const auto start = std::chrono::steady_clock::now();
    director->mainLoop(1.f / 60);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
  }
  state.counters["slowest_frame_ms"] = slowest;
  director->reset();
}
// The fixed number of iterations gives every run the same ten turns, which keeps the slowest frame
// comparable between runs.
BENCHMARK(BM_PageTurnFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
