#pragma once
#include <memory>
#include <string>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"
#include "ui/EditBox.h"

class GachaResultPopup;

// The keyword gift screen: a typed keyword that the master data holds, inside its dates and
// not yet used, grants a character or coins once. Every attempt is reported to analytics.
class SCodeScene : public SceneVane, private ButtonVaneAdapter<int>, public engine::EditBoxDelegate {
 public:
  using TouchType = ButtonVane::TouchType;
  static constexpr const char* kLayout = "serial_scene.csb";

  static engine::Scene* createScene() { return SceneVane::createSceneOf<SCodeScene>(); }

  SCodeScene();
  ~SCodeScene() override;
  std::string getDescription() const override { return "SCodeScene"; }
  bool init() override;
  void onMoveScene(kSceneType type) override;
  // A keyword id, or -1 for any refusal.
  static int getInputResult(const std::string& text);
  int getRewardCharacterId() const { return rewardCharacterId; }

  void editBoxEditingDidBegin(engine::EditBox*) override {}
  void editBoxEditingDidEnd(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
  void editBoxReturn(engine::EditBox*) override {}

  void pushBack(engine::Ref* sender, TouchType type);
  void pushCharacterSelect(engine::Ref* sender, TouchType type);
  void pushClose(engine::Ref* sender, TouchType type);
  void pushOk(engine::Ref* sender, TouchType type);
  void pushSelect(engine::Ref* sender, TouchType type);

 private:
  engine::Node* layout() const { return getChildByName("background"); }
  void onEntranceStarted();
  void createEditBox();
  void refuse(const std::string& text);
  void showCharacterReward(int characterId);
  void showCoinPopup(int coins);
  void leaveAfterHide(kSceneType target);

  int rewardCharacterId = 0;
  std::unique_ptr<GachaResultPopup> resultPopup;
};
