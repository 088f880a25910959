#pragma once
#include <string>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

// Music, notification and effect switches, the credits, and the licence and policy pages.
// Changes are saved when the scene is left (or the app goes to the background).
class SettingScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  using TouchType = ButtonVane::TouchType;
  static constexpr const char* kLayout = "setting_scene.csb";

  static engine::Scene* createScene() { return SceneVane::createSceneOf<SettingScene>(); }

  SettingScene();
  std::string getDescription() const override { return "SettingScene"; }
  bool init() override;
  void onMoveScene(kSceneType type) override;

  void pushBack(engine::Ref* sender, TouchType type);
  void pushCredit(engine::Ref* sender, TouchType type);
  void pushLicense(engine::Ref* sender, TouchType type);
  void pushPolicy(engine::Ref* sender, TouchType type);

 private:
  engine::Node* layout() const { return getChildByName("background"); }
  void leaveAfterHide(int buttonId, kSceneType target);
};
