// Headless drawing: one offscreen frame (540x960) of the gimmick test stage in play on SDL's
// software renderer and on our rasteriser; the stage with 0 or 5,000 drawn segments on top;
// the rasteriser alone on those segments; and what adding one segment to a DrawNode costs when
// it holds 1 or 5,000 already.
//   render_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Game/GimmickTestScene.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "draw/DrawNode.h"
#include "render/Renderer.h"
#include "render/SdlRenderBackend.h"
#include "render/SoftwareRasterizer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kWarmUpFrames = 60;

// A line as a player draws it: short steps along a wandering path (design points).
std::vector<std::pair<Vec2, Vec2>> linePath(int segments) {
  std::vector<std::pair<Vec2, Vec2>> path;
  Vec2 at(80, 500);
  float heading = 0;
  for (int i = 0; i < segments; ++i) {
    heading += 0.35f * std::sin(i * 0.11f) + 0.05f;
    Vec2 next = at + Vec2(std::cos(heading), std::sin(heading)) * 6;
    if (next.x < 20 || next.x > 940 || next.y < 380 || next.y > 1400) {
      heading += 3.14159f;
      next = at;
    }
    path.emplace_back(at, next);
    at = next;
  }
  return path;
}

const Color4F kInk(0.15f, 0.15f, 0.2f, 1);

// The line, 3 points on each side.
void drawLine(DrawNode* node, int segments) {
  for (const auto& [from, to] : linePath(segments)) node->drawSegment(from, to, 3, kInk);
}

class Stage {
 public:
  Stage(std::unique_ptr<RenderBackend> backend, int segments) {
    setLogToStderr(false);
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderBackend(std::move(backend));
    director->setDesignResolutionSize(960, 1704);
    FileUtils::getInstance().setSearchPaths({TAVISU_RESOURCES_DIR});
    Scene* scene = GimmickTestScene::createScene();
    if (segments > 0) {
      DrawNode* line = DrawNode::create();
      drawLine(line, segments);
      line->setName("line");
      scene->addChild(line, 10);
    }
    director->runWithScene(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) director->mainLoop(1.f / 60);
  }
  ~Stage() {
    Director::getInstance()->reset();
    AutoreleasePool::getInstance().clear();
  }
  void frame() { Director::getInstance()->mainLoop(1.f / 60); }
  void count(benchmark::State& state) {
    const Renderer* renderer = Director::getInstance()->getRenderer();
    state.counters["draw_calls"] = renderer->getLastFrameDrawCalls();
    state.counters["triangles"] = renderer->getLastFrameTriangles();
  }
};

void BM_StageFrameOnSdl(benchmark::State& state) {
  Stage stage(SdlRenderBackend::createOffscreenWithSdl(kWidth, kHeight), 0);
  for (auto _ : state) stage.frame();
  stage.count(state);
}
BENCHMARK(BM_StageFrameOnSdl)->Unit(benchmark::kMillisecond);

void BM_StageFrame(benchmark::State& state) {
  Stage stage(SdlRenderBackend::createOffscreen(kWidth, kHeight), 0);
  for (auto _ : state) stage.frame();
  stage.count(state);
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

// The stage frame with that many segments drawn in one DrawNode over it.
void BM_StageFrameWithSegments(benchmark::State& state) {
  Stage stage(SdlRenderBackend::createOffscreen(kWidth, kHeight), static_cast<int>(state.range(0)));
  for (auto _ : state) stage.frame();
  stage.count(state);
}
BENCHMARK(BM_StageFrameWithSegments)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same with the line moving every frame (a line that has become a falling body), so that
// nothing drawn before can be reused.
void BM_StageFrameWithMovingSegments(benchmark::State& state) {
  Stage stage(SdlRenderBackend::createOffscreen(kWidth, kHeight), static_cast<int>(state.range(0)));
  Node* line = Director::getInstance()->getRunningScene()->getChildByName("line");
  float shift = 0;
  for (auto _ : state) {
    line->setPosition(0, shift = shift > 100 ? 0 : shift + 1);
    stage.frame();
  }
  stage.count(state);
}
BENCHMARK(BM_StageFrameWithMovingSegments)->Arg(5000)->Unit(benchmark::kMillisecond);

// The rasteriser alone: the 5,000 segments of the line, in output pixels, the first time
// (range 0) and drawn again unchanged, as in every frame after (range 1).
void BM_RasterizeSegments(benchmark::State& state) {
  std::vector<Segment> segments;
  const float scale = float(kWidth) / 960;
  for (const auto& [from, to] : linePath(5000))
    segments.push_back(Segment{from * scale, to * scale, 3 * scale, Color4B(38, 38, 51, 255), true});
  const bool again = state.range(0) == 1;
  std::unique_ptr<SoftwareRasterizer> frame = std::make_unique<SoftwareRasterizer>(kWidth, kHeight);
  for (auto _ : state) {
    if (!again) {
      state.PauseTiming();
      frame = std::make_unique<SoftwareRasterizer>(kWidth, kHeight);
      state.ResumeTiming();
    }
    frame->drawSegments(segments.data(), static_cast<int>(segments.size()), BlendFunc::kAlpha);
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_RasterizeSegments)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Adding one segment to a DrawNode that holds range(0) - 1 already (64 adds a sample, each
// onto a node filled anew to that size outside the timing).
void BM_SegmentAdd(benchmark::State& state) {
  constexpr int kAdds = 64;
  const int held = static_cast<int>(state.range(0)) - 1;
  Director::getInstance()->reset();
  for (auto _ : state) {
    state.PauseTiming();
    AutoreleasePool::getInstance().clear();  // the last iteration's node, or millions pile up
    RefPtr<DrawNode> node(DrawNode::create());
    drawLine(node.get(), held);
    state.ResumeTiming();
    for (int i = 0; i < kAdds; ++i) node->drawSegment(Vec2(100, 100 + i), Vec2(106, 103 + i), 3, kInk);
    benchmark::DoNotOptimize(node->getSegmentCount());
  }
  state.SetItemsProcessed(state.iterations() * kAdds);
  AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_SegmentAdd)->Arg(1)->Arg(5000);

}  // namespace
