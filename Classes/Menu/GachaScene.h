#pragma once
#include <memory>
#include <string>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

class Base64Picture;
class GachaResultPopup;

// Character draws for coins: the balance and the price, the running gacha event, the draw with
// its long timeline and the result popup, the video and review coin blocks, and the tutorial's
// gacha step, in which the only way on is to equip the drawn character.
class GachaScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  using TouchType = ButtonVane::TouchType;
  static constexpr const char* kLayout = "gacha_scene.csb";

  static engine::Scene* createScene() { return SceneVane::createSceneOf<GachaScene>(); }

  GachaScene();
  ~GachaScene() override;
  std::string getDescription() const override { return "GachaScene"; }
  bool init() override;
  void update(float dt) override;
  void onMoveScene(kSceneType type) override;

  void playGacha();
  void updateGachaButton();
  void updateCoinLabel();
  void initializeHeader();
  int getDrawnCharacterId() const { return drawnCharacterId; }
  // Where back leads from a recorded previous scene.
  static kSceneType backTarget(int previous);

  void pushBack(engine::Ref* sender, TouchType type);
  void pushCharacterSelect(engine::Ref* sender, TouchType type);
  void pushClose(engine::Ref* sender, TouchType type);
  void pushCloseReviewIncentive(engine::Ref* sender, TouchType type);
  void pushCloseVideoAdIncentive(engine::Ref* sender, TouchType type);
  void pushMovie(engine::Ref* sender, TouchType type);
  void pushPlay(engine::Ref* sender, TouchType type);
  void pushReview(engine::Ref* sender, TouchType type);
  void pushSelect(engine::Ref* sender, TouchType type);

 private:
  engine::Node* layout() const { return getChildByName("background"); }
  void registerSceneButtons();
  void onShowEnded();
  void startButtonLoops();
  void applyReviewPicture();
  void placeIconAd();
  void showResultPopup();
  // Plays "hide" on a popup of the scene, then unlocks the button and removes the popup; with
  // no such popup only unlocks.
  void closePopup(int buttonId, const char* popupName, const char* layoutFile, std::function<void()> afterRemove);
  void leaveAfterHide(kSceneType target);
  void takeVideoReward();
  void takeReviewReward();

  int drawnCharacterId = 0;
  std::unique_ptr<Base64Picture> reviewPicture;
  std::unique_ptr<GachaResultPopup> resultPopup;
};
