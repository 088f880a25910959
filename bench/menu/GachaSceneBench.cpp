#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Manager/GameManager.h"
#include "Menu/GachaScene.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "render/NullRenderBackend.h"
#include "scene/Director.h"

namespace {

// The bundled game's gacha: seven characters, a running event, the tutorial over.
void fillModel() {
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance().addSearchPath(TAVISU_RESOURCES_DIR, true);
  GameManager::resetInstance();
  GameManager& m = *GameManager::getInstance();
  m.setAppVersion("1.0.0");
  for (int id = 1; id <= 7; ++id) {
    Character c;
    c.id = id;
    c.name = "キャラ" + std::to_string(id);
    m.characters[id] = c;
  }
  m.userCharacters[1] = UserCharacter{1, true, 1};
  m.gachaCoin = 100;
  m.gachaLots = {1, 2, 3, 4, 5, 6};
  m.gachaEvent = GachaEvent{"ほしくずフェア開催中！", "ほしくずフェア", "期間中は出やすいよ", 4, "1.0.0", "1.0.0"};
  m.parameterNumbers = {{"gacha_se_frame", 120}, {"icon_ad_x_gacha", 120}, {"icon_ad_y_gacha", 240}};
  m.userStatus.coin = 500;
  m.userStatus.tutorialStep = 5;
}

// A whole gacha scene (layout, banner strip, review picture, header, buttons) from the layout
// cache, as moving to the gacha builds it.
void BM_BuildGachaSceneFromTheLayoutCache(benchmark::State& state) {
  fillModel();
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setRenderBackend(std::make_unique<engine::NullRenderBackend>(engine::Size(540, 960)));
  director->setDesignResolutionSize(960, 1704);
  GachaScene::createScene();  // fills the layout cache
  engine::AutoreleasePool::getInstance().clear();
  for (auto _ : state) {
    benchmark::DoNotOptimize(GachaScene::createScene());
    engine::AutoreleasePool::getInstance().clear();
  }
}
BENCHMARK(BM_BuildGachaSceneFromTheLayoutCache)->Unit(benchmark::kMillisecond);

}  // namespace
