/*
 * Builds a new scene for a scene type by calling the matching class's createScene(), and supplies
 * the body of SceneVane's factory function, through which other code reaches this table.
 */
#include "App/SceneTable.h"

#include "Game/GameScene.h"
#include "MasterData/LogoScene.h"
#include "Menu/CreditScene.h"
#include "Menu/GachaScene.h"
#include "Menu/SCodeScene.h"
#include "Menu/SettingScene.h"
#include "Menu/CharacterSelectScene.h"
#include "Menu/StageSelectScene.h"
#include "Menu/TitleScene.h"
#include "base/Log.h"

engine::Scene* SceneTable::create(SceneVane::kSceneType type) {
  switch (type) {
    case SceneVane::kSceneGame:
      return GameScene::createScene();
    case SceneVane::kSceneLogo:
      return LogoScene::createScene();
    case SceneVane::kSceneStageSelect:
      return StageSelectScene::createScene();
    case SceneVane::kSceneCharacterSelect:
      return CharacterSelectScene::createScene();
    case SceneVane::kSceneTitle:
      return TitleScene::createScene();
    case SceneVane::kSceneGacha:
      return GachaScene::createScene();
    case SceneVane::kSceneSCode:
      return SCodeScene::createScene();
    case SceneVane::kSceneSetting:
      return SettingScene::createScene();
    case SceneVane::kSceneCredit:
      return CreditScene::createScene();
    // A type without a screen is logged and answered with null, so the caller has to check and
    // choose a substitute, as GameApp::runFirstScene() does with an empty scene.
    default:
      engine::log("SceneTable: scene type %d is not there yet", static_cast<int>(type));
      return nullptr;
  }
}

engine::Scene* SceneVane::createSceneOfType(kSceneType type) { return SceneTable::create(type); }
