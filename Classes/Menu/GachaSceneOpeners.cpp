// Script openers of the gacha, keyword gift, settings and credits scenes.
#include "Menu/CreditScene.h"
#include "Menu/GachaScene.h"
#include "Menu/SCodeScene.h"
#include "Menu/SettingScene.h"
#include "scene/SceneRegistry.h"

// Each name is bound to a static createScene function, so no scene is built here, only when an
// opener is called. Register before a script opens one of these names.
void registerShopSceneOpeners() {
  engine::SceneRegistry& registry = engine::SceneRegistry::getInstance();
  registry.add("gacha", std::function<engine::Scene*()>(&GachaScene::createScene));
  registry.add("scode", std::function<engine::Scene*()>(&SCodeScene::createScene));
  registry.add("setting", std::function<engine::Scene*()>(&SettingScene::createScene));
  registry.add("credit", std::function<engine::Scene*()>(&CreditScene::createScene));
}
