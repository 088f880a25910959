// Frames in a real window: the gimmick test stage in play, drawn by the window's renderer and
// presented, at 540 x 960 and 1080 x 1920. It needs a display; under a virtual one, SDL's
// software renderer or GL is chosen with SDL_RENDER_DRIVER, e.g.
//   xvfb-run -a -s "-screen 0 1200x2000x24" env SDL_RENDER_DRIVER=software taskset -c 2,3
//     build/bench/bench/window/window_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (one command line)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Game/GimmickTestScene.h"
#include "audio/AudioEngine.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "platform/Window.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

constexpr int kWarmUpFrames = 60;

// Per-frame times; the median and the worst go out as counters.
void BM_WindowFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  setLogToStderr(false);
  AudioEngine::getInstance().useSilentBackend();
  std::unique_ptr<Window> window = Window::open("window_bench", width, height);
  if (!window) {
    state.SkipWithError("no window (no display?)");
    return;
  }
  Director* director = Director::getInstance();
  director->reset();
  auto backend = SdlRenderBackend::createForWindow(window->getNativeHandle());
  if (!backend) {
    state.SkipWithError("no renderer for the window");
    return;
  }
  director->setRenderBackend(std::move(backend));
  director->setDesignResolutionSize(960, 1704);
  FileUtils::getInstance().setSearchPaths({TAVISU_RESOURCES_DIR});
  director->runWithScene(GimmickTestScene::createScene());
  for (int i = 0; i < kWarmUpFrames; ++i) director->mainLoop(1.f / 60);
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    director->mainLoop(1.f / 60);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
  director->reset();
  AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_WindowFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
