// Writes screenshots of the result popups at the steps of their animations, for judging their
// timing and placement by eye. Not a test: outcome_preview OUT_DIR [WIDTHxHEIGHT].
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "OutcomeTestScene.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

std::string outDir;
int shots = 0;
OutcomeTestScene* lastScene = nullptr;  // the running scene, owned by the director

// Each pass advances the scene by a fixed 1/60 s, so the shots show the same animation steps
// however fast the machine draws.
void frames(int n) {
  for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60);
}

// The capture is requested first and then one frame runs, so a shot itself moves the animation on
// by one frame. The callback holds its own copy of the path and reports whether the file was
// written; the counter goes up either way.
void shoot(const std::string& name) {
  const std::string path = outDir + "/" + name + ".png";
  engine::Director::getInstance()->captureScreen(
      path, [path](bool ok, const std::string&) { std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str()); });
  frames(1);
  ++shots;
}

void prepareModel() {
  GameManager::resetInstance();
  GameManager& m = *GameManager::getInstance();
  m.initialize();
  // Each scenario starts from the same progress, whatever the one before saved.
  m.userAreas.clear();
  m.userStages.clear();
  m.userStageEvents.clear();
  m.gameMaster.requiredStageClearCountForNextArea = 5;
  m.gameMaster.shareIncentiveCoin = 10;
  for (int s = 1; s <= 18; ++s) m.stages[s] = Stage{s};
  m.areas[1] = Area{1, 0, 0};
  m.areas[2] = Area{2, 50, 1};
  m.userAreas[1] = UserArea{1, true};
  // Four clears against a requirement of five: clearing stage 5 is the fifth and opens area 2.
  for (int s = 1; s <= 4; ++s) m.userStages[s] = UserStage{s, true, {}};
  m.userStatus.coin = 280;
  m.userStatus.characterId = 3;
  m.userStatus.tutorialStep = 5;
  m.gachaCoin = 300;
  m.words["tutorial_stage3_clear"] = "コインがたまったよ！\nガチャをまわしてみよう";
  m.stageEvents[2] = StageEvent{2, "なつまつりステージ", 3, "2024-05-01 00:00:00", "2024-05-31 00:00:00", "", ""};
}

// Builds a scene over the area 1 background, centred, or over nothing if the picture does not
// load. The one frame run here comes before the scenario starts and counts towards none of its
// steps.
OutcomeTestScene* newScene() {
  engine::Director* director = engine::Director::getInstance();
  OutcomeTestScene* scene = OutcomeTestScene::create();
  engine::Sprite* stage = engine::Sprite::create("game_res/material/bg/bg_area_1.jpg");
  if (stage) {
    stage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    stage->setPosition(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    scene->addChild(stage, 0);
  }
  director->replaceScene(scene);
  frames(1);
  lastScene = scene;
  return scene;
}

// Frames to wait and the name of the shot taken after them.
struct Step {
  // Counted from the end of the previous shot, not from the start: in "success" the first shot is
  // done after 8 + 1 frames and the second after 9 + 14 + 1 = 24, or 0.4 s.
  int frames;
  const char* name;
};

// The model is reset before `start` runs, so a scenario can override single values, as "tutorial"
// does with its step and coins, without affecting the next one.
void run(const char* scenario, const std::function<void(OutcomeTestScene*)>& start, std::initializer_list<Step> steps) {
  prepareModel();
  OutcomeTestScene* scene = newScene();
  start(scene);
  for (const Step& step : steps) {
    frames(step.frames);
    shoot(std::string(scenario) + "_" + step.name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: outcome_preview OUT_DIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  outDir = argv[1];
  int width = 540, height = 960;
  // Text that does not match leaves the defaults in place; "720" alone changes the width and keeps
  // the height at 960.
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
  std::filesystem::create_directories(outDir);
  engine::setLogToStderr(getenv("PREVIEW_LOG") != nullptr);
  // This lies inside event 2's May window, so the event is running whatever the real date.
  engine::Clock::setFixed(1715310000);  // 2024-05-10
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setSearchPaths({TAVISU_RESOURCES_DIR});
  // mkdtemp rewrites the X's in place, hence the mutable string. The writable path must be set
  // before the database is opened, so that what the scenarios save goes to a new directory.
  std::string scratch = (std::filesystem::temp_directory_path() / "tavisu-preview-XXXXXX").string();
  files.setWritablePath(std::string(mkdtemp(scratch.data())) + "/");
  DatabaseSetup::initSqlite();

  engine::Director* director = engine::Director::getInstance();
  auto backend = engine::SdlRenderBackend::createOffscreen(width, height);
  if (!backend) {
    std::fprintf(stderr, "no offscreen renderer\n");
    return 1;
  }
  director->setRenderBackend(std::move(backend));
  director->setDesignResolutionSize(960, 1704);
  // An empty first scene gives newScene() something to replace.
  director->runWithScene(engine::Scene::create());

  // Coin 1 was already held, so coins 2 and 3 are the new ones, and stage 5 is the fifth clear,
  // which unlocks area 2.
  run("success",
      [](OutcomeTestScene* scene) {
        GameManager::getInstance()->setCurrentStage(CurrentStage{StageType::kNormal, 5});
        scene->makeResult({{1, true}, {2, false}, {3, false}}, {{1, true}, {2, true}, {3, true}});
        scene->result->showSuccessPopup();
      },
      {{8, "01_enter"},
       {14, "02_pop"},
       {30, "03_buttons"},
       {200, "04_settled"},
       {12, "05_coins_show"},
       {20, "06_coin_2"},
       {30, "07_coin_3"},
       {40, "08_coins_hide"},
       {30, "09_unlock"},
       {120, "10_final"}});
  run("event",
      [](OutcomeTestScene* scene) {
        GameManager::getInstance()->setCurrentStage(CurrentStage{StageType::kEvent, 2});
        scene->makeResult({}, {{1, true}, {2, true}});
        scene->result->showSuccessPopup();
      },
      {{60, "01_popup"}, {200, "02_count_1"}, {30, "03_count_2"}, {60, "04_final"}});
  run("failed",
      [](OutcomeTestScene* scene) {
        GameManager::getInstance()->setCurrentStage(CurrentStage{StageType::kNormal, 7});
        scene->makeResult({}, {});
        scene->result->showFailedPopup();
      },
      {{10, "01_falling"}, {22, "02_landed"}, {30, "03_sway"}, {120, "04_final"}});
  // Clearing stage 3 at step 2 moves the tutorial to step 3, and 400 coins cover the gacha price
  // of 300.
  run("tutorial",
      [](OutcomeTestScene* scene) {
        GameManager::getInstance()->userStatus.tutorialStep = 2;
        GameManager::getInstance()->userStatus.coin = 400;
        GameManager::getInstance()->setCurrentStage(CurrentStage{StageType::kNormal, 3});
        scene->makeResult({}, {});
        scene->result->showSuccessPopup();
      },
      {{260, "01_final"}});
  // Stages 1 and 2 stay cleared, so even with stage 9 only three of five clears are there. Stage 9
  // ends area 1, and the next stage lies in the closed area 2.
  run("warning",
      [](OutcomeTestScene* scene) {
        GameManager::getInstance()->userStages.erase(3);  // too few clears for area 2
        GameManager::getInstance()->userStages.erase(4);
        GameManager::getInstance()->setCurrentStage(CurrentStage{StageType::kNormal, 9});
        scene->makeResult({}, {});
        scene->result->showSuccessPopup();
      },
      {{250, "01_settled"}});
  // The next button of the last shot's scene.
  if (lastScene) {
    // This must follow the "warning" run directly, while its scene is still the running one;
    // another run would replace both scene and model.
    lastScene->result->getButtons().pushNextStage();
    frames(40);
    shoot("warning_02_shown");
  }
  director->reset();
  std::printf("%d shots\n", shots);
  return 0;
}
