/*
 * Times one director frame and one search by name over the same kind of 2,000-node tree. Each
 * benchmark calls setUp, which installs a NullRenderBackend and runs a new scene on the shared
 * director, and resets that director when done.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

using namespace engine;

namespace {
// A 2,000-node scene: 40 panels of 49 drawn children, like a busy menu.
Scene* buildScene() {
  Scene* scene = Scene::create();
  for (int p = 0; p < 40; ++p) {
    Node* panel = Node::create();
    panel->setName("panel_" + std::to_string(p));
    panel->setPosition(10.f * p, 20.f * p);
    scene->addChild(panel, p % 3);
    for (int c = 0; c < 49; ++c) {
      LayerColor* item = LayerColor::create(Color4B(200, 100, 50, 255), 20, 20);
      item->setName("item_" + std::to_string(c));
      item->setPosition(3.f * c, 2.f * c);
      item->setRotation(static_cast<float>(c));
      panel->addChild(item, c % 5);
    }
  }
  // The searched name goes to the last child of the last panel, so a search in child order meets
  // it late.
  Node* last = scene->getChildren().back()->getChildren().back();
  last->setName("needle_in_haystack");
  return scene;
}

void setUp() {
  Director* director = Director::getInstance();
  director->reset();
  director->setRenderBackend(std::make_unique<NullRenderBackend>(Size(540, 960)));
  director->runWithScene(buildScene());
  // One frame runs before timing starts, which keeps first-frame work out of the measurements.
  director->mainLoop(1.f / 60);
}
}  // namespace

static void BM_DirectorFrame2000Nodes(benchmark::State& state) {
  setUp();
  Director* director = Director::getInstance();
  for (auto _ : state) director->mainLoop(1.f / 60);
  director->reset();
}
BENCHMARK(BM_DirectorFrame2000Nodes)->Unit(benchmark::kMicrosecond);

static void BM_DescendantPathOver2000Nodes(benchmark::State& state) {
  setUp();
  Scene* scene = Director::getInstance()->getRunningScene();
  for (auto _ : state) benchmark::DoNotOptimize(scene->findNode("//needle_in_haystack"));
  Director::getInstance()->reset();
}
BENCHMARK(BM_DescendantPathOver2000Nodes)->Unit(benchmark::kMicrosecond);
