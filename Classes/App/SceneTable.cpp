#include "App/SceneTable.h"

#include "MasterData/LogoScene.h"
#include "base/Log.h"

engine::Scene* SceneTable::create(SceneVane::kSceneType type) {
  switch (type) {
    case SceneVane::kSceneLogo:
      return LogoScene::createScene();
    default:
      engine::log("SceneTable: scene type %d is not there yet", static_cast<int>(type));
      return nullptr;
  }
}

engine::Scene* SceneVane::createSceneOfType(kSceneType type) { return SceneTable::create(type); }
