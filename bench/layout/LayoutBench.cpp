/*
 * Measures two costs of the layout code: building a node tree from a layout that was loaded
 * beforehand, and running whole frames of the gallery scene on an offscreen renderer. The first
 * benchmark generates its layout as text, gives it to the reader once under a name and then builds
 * from that name in the loop, so the loading stays out of the figure. The second lets its scene
 * run for a while before the clock starts. Both work on the shared director and reset it first.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "layout/LayoutReader.h"
#include "render/Renderer.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// 300 nodes: 30 panels, each with a sprite-less button, a label and seven plain nodes.
std::string threeHundredNodes() {
  // The text describes 301 nodes: the root, and 30 panels that count 10 each with their seven
  // plain nodes, button and label.
  std::string children;
  for (int i = 0; i < 30; ++i) {
    std::string inner;
    // Every plain node ends in a comma, which stays valid JSON because the button always follows.
    for (int j = 0; j < 7; ++j)
      inner += R"({"type": "Node", "name": "n_)" + std::to_string(i) + "_" + std::to_string(j) +
               R"(", "position": [1, 2], "scale": 1.5},)";
    children += std::string(i ? "," : "") + R"({"type": "Panel", "name": "panel_)" + std::to_string(i) +
                R"(", "size": [100, 100], "children": [)" + inner +
                R"({"type": "Button", "name": "button", "size": [80, 40]},
                   {"type": "Text", "name": "label", "text": "ラベル", "fontSize": 24}]})";
  }
  return R"({"root": {"type": "Node", "name": "root", "children": [)" + children + "]}}";
}

int countNodes(const Node* node) {
  int n = 1;
  for (const Node* child : node->getChildren()) n += countNodes(child);
  return n;
}

void BM_BuildThreeHundredNodesFromTheCache(benchmark::State& state) {
  Director::getInstance()->reset();
  LayoutReader::getInstance().loadFromString(threeHundredNodes(), "bench_300.csb");
  Node* first = LayoutReader::getInstance().createNode("bench_300.csb");
  // The count has to come before the pool is cleared, as nothing here retains the tree.
  state.counters["nodes"] = countNodes(first);
  AutoreleasePool::getInstance().clear();
  for (auto _ : state) {
    Node* node = LayoutReader::getInstance().createNode("bench_300.csb");
    benchmark::DoNotOptimize(node);
    // Clearing inside the loop keeps trees from piling up over the iterations, and so the time
    // covers releasing a tree as well as building it.
    AutoreleasePool::getInstance().clear();
  }
}
BENCHMARK(BM_BuildThreeHundredNodesFromTheCache)->Unit(benchmark::kMillisecond);

void BM_GalleryFrameOffscreen(benchmark::State& state) {
  setLogToStderr(false);
  Director* director = Director::getInstance();
  director->reset();
  director->setRenderBackend(SdlRenderBackend::createOffscreen(960, 1704));
  director->setDesignResolutionSize(960, 1704);
  FileUtils::getInstance().addSearchPath(TAVISU_RESOURCES_DIR, true);
  director->runWithScene(LayoutReader::getInstance().createScene("gallery.csb"));
  // Half a second of simulated time passes before timing, so the work of the first frames is not
  // counted.
  for (int i = 0; i < 30; ++i) director->mainLoop(1.f / 60);
  for (auto _ : state) director->mainLoop(1.f / 60);
  // Both counters describe the last frame drawn, not an average over the run.
  state.counters["draw_calls"] = director->getRenderer()->getLastFrameDrawCalls();
  state.counters["triangles"] = director->getRenderer()->getLastFrameTriangles();
}
BENCHMARK(BM_GalleryFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
