// The launch sequence in process, up to the first drawn title frame: database set-up, the
// model, the loading scene's version check against the bundled file host, the hand-over and
// one offscreen frame at 540 x 960. "Warm" is a start of an installation that has been through
// its first start and restart (versions equal, no download, no delay); "first" is a fresh
// install that downloads and imports the master data (its one-second first-start delay is run
// in frames, which cost nothing here).
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "App/GameApp.h"
#include "Manager/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "network/HttpClient.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

std::string scratchDirectory() {
  std::string templ = (std::filesystem::temp_directory_path() / "tavisu-launch-XXXXXX").string();
  return std::string(mkdtemp(templ.data())) + "/";
}

void setUpEngineOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::setLogToStderr(false);
  engine::AudioEngine::getInstance().useRecordingBackend();
  engine::FileUtils::getInstance().setSearchPaths({TAVISU_RESOURCES});
  engine::Director::getInstance()->setRenderBackend(engine::SdlRenderBackend::createOffscreen(540, 960));
}

bool onTitle() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && scene->getSceneClassName() == "TitleScene";
}

// One launch until the title has been drawn once.
void launchToTitle() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  GameManager::resetInstance();
  GameApp::getInstance().setFileHostUrl(std::string("file://") + TAVISU_BUNDLED_HOST + "/");
  GameApp::getInstance().applicationDidFinishLaunching();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!onTitle() && std::chrono::steady_clock::now() < deadline) {
    director->mainLoop(1.f / 60);
    if (!onTitle()) std::this_thread::yield();
  }
  director->mainLoop(1.f / 60);  // the title's first drawn frame
}

void BM_LaunchToTitleWarm(benchmark::State& state) {
  setUpEngineOnce();
  const std::string dir = scratchDirectory();
  engine::FileUtils::getInstance().setWritablePath(dir);
  launchToTitle();                                                  // the first start: download and import
  GameManager::getInstance()->userStatus.foxInitialization = true;  // as after the first restart
  GameManager::getInstance()->setDirty(UserDataType::kUserStatus);
  GameManager::getInstance()->saveData();
  for (auto _ : state) launchToTitle();
  if (!onTitle()) state.SkipWithError("the title did not show");
  engine::Director::getInstance()->reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LaunchToTitleWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchToTitleFirstStart(benchmark::State& state) {
  setUpEngineOnce();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = scratchDirectory();
    engine::FileUtils::getInstance().setWritablePath(dir);
    state.ResumeTiming();
    launchToTitle();
    state.PauseTiming();
    if (!onTitle()) state.SkipWithError("the title did not show");
    engine::Director::getInstance()->reset();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaunchToTitleFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
