#include "App/SceneTable.h"

#include <string>

#include "Game/GameScene.h"
#include "Game/GimmickTestScene.h"
#include "Manager/GameManager.h"
#include "MasterData/LogoScene.h"
#include "MasterData/MasterDataLoader.h"
#include "Menu/CharacterSelectScene.h"
#include "Menu/CreditScene.h"
#include "Menu/GachaScene.h"
#include "Menu/SCodeScene.h"
#include "Menu/SettingScene.h"
#include "Menu/StageSelectScene.h"
#include "Menu/TitleScene.h"
#include "base/Log.h"
#include "scene/SceneRegistry.h"

namespace {

using Args = engine::SceneRegistry::Args;
constexpr SceneVane::kSceneType kNoType = SceneVane::kSceneNone;

// A script may open a menu before the start-up flow has filled the model; the master tables
// imported by an earlier start are read then.
void loadMasterDataOnce() {
  GameManager& m = *GameManager::getInstance();
  if (m.stages.empty() && m.characters.empty()) MasterDataLoader::initData(&m);
}

template <engine::Scene* (*create)()>
engine::Scene* withMasterData() {
  loadMasterDataOnce();
  return create();
}

// `open stage N` and `open event N`: sets the current stage as the stage select does.
engine::Scene* openStage(StageType type, const Args& args) {
  const char* name = type == StageType::kEvent ? "event" : "stage";
  int id = 0;
  if (args.size() == 1 && !args[0].empty() && args[0].size() <= 6 &&
      args[0].find_first_not_of("0123456789") == std::string::npos) {
    id = std::stoi(args[0]);
  }
  if (args.size() != 1 || id < 1) {
    engine::log("open %s: needs one stage number from 1, got \"%s\"", name, args.empty() ? "" : args[0].c_str());
    return nullptr;
  }
  GameManager::getInstance()->setCurrentStage(CurrentStage{type, id});
  if (!GameScene::hasMapOfCurrentStage()) {
    engine::log("open %s %d: the master data has no map for it", name, id);
    return nullptr;
  }
  return GameScene::createScene();
}

// One scene: its type (kNoType for scenes only scripts open), the class that makes it, and
// the names scripts open it by (null for none).
struct Entry {
  SceneVane::kSceneType type;
  engine::Scene* (*create)();
  const char* name;
  engine::Scene* (*open)();  // what `open NAME` makes, when it is not `create`
};

const Entry kScenes[] = {
    {SceneVane::kSceneLogo, &LogoScene::createScene, nullptr, nullptr},
    {SceneVane::kSceneTitle, &TitleScene::createScene, "title", nullptr},
    {SceneVane::kSceneGame, &GameScene::createScene, nullptr, nullptr},
    {SceneVane::kSceneStageSelect, &StageSelectScene::createScene, StageSelectScene::kRegistryName,
     &withMasterData<&StageSelectScene::createScene>},
    {SceneVane::kSceneCharacterSelect, &CharacterSelectScene::createScene, CharacterSelectScene::kRegistryName,
     &withMasterData<&CharacterSelectScene::createScene>},
    {SceneVane::kSceneGacha, &GachaScene::createScene, "gacha", nullptr},
    {SceneVane::kSceneSCode, &SCodeScene::createScene, "scode", nullptr},
    {SceneVane::kSceneSetting, &SettingScene::createScene, "setting", nullptr},
    {SceneVane::kSceneCredit, &CreditScene::createScene, "credit", nullptr},
    {kNoType, &GimmickTestScene::createScene, GimmickTestScene::kRegistryName, nullptr},
};

}  // namespace

engine::Scene* SceneTable::create(SceneVane::kSceneType type) {
  for (const Entry& entry : kScenes) {
    if (type != kNoType && entry.type == type) return entry.create();
  }
  engine::log("SceneTable: scene type %d is not there yet", static_cast<int>(type));
  return nullptr;
}

void SceneTable::registerNames() {
  engine::SceneRegistry& registry = engine::SceneRegistry::getInstance();
  for (const Entry& entry : kScenes) {
    if (entry.name) registry.add(entry.name, std::function<engine::Scene*()>(entry.open ? entry.open : entry.create));
  }
  // The play takes the stage's number.
  registry.add("stage", [](const Args& args) { return openStage(StageType::kNormal, args); });
  registry.add("event", [](const Args& args) { return openStage(StageType::kEvent, args); });
}

engine::Scene* SceneVane::createSceneOfType(kSceneType type) { return SceneTable::create(type); }

bool SceneVane::prepareSceneOfType(kSceneType type, int part) {
  if (type == kSceneTitle && part == 0) {
    TitleScene::prepareBanner();
    return true;
  }
  if (type != kSceneGame) return false;
  switch (part) {
    case 0:
      GameScene::prepareLayoutsAhead();
      return true;
    case 1:
      GameScene::prepareBodiesAhead();
      return true;
    default:
      return false;
  }
}
