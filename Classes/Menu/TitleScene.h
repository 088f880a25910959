#pragma once
#include <string>

#include "SceneBase/Base64Picture.h"
#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

// The menu every launch reaches and every other menu returns to: start, gacha, keyword gift,
// settings, a promotion banner from the master data and a rewarded video for coins. Starts
// the main music when none plays and shows the title's ads.
class TitleScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  // Button ids of this scene.
  enum ButtonId {
    kButtonBanner = 0,
    kButtonCloseVideoAdIncentive = 1,
    kButtonGacha = 2,
    kButtonMovie = 3,
    kButtonSerial = 4,
    kButtonSetting = 5,
    kButtonStart = 6,
  };
  static const char* const kLayoutFile;
  // Sprite-frame name under which the master data's banner picture is cached.
  static const char* const kBannerFrameName;

  static engine::Scene* createScene() { return SceneVane::createSceneOf<TitleScene>(); }
  // Starts decoding the banner of the master data on a thread of its own, so the title's first
  // frame, which builds the screen meanwhile, does not decode it too.
  static void prepareBanner();

  TitleScene();
  std::string getDescription() const override { return "TitleScene"; }
  bool init() override;
  // Turns a rewarded video that has just paid out into its popup.
  void update(float dt) override;
  void onMoveScene(kSceneType type) override;

  // Shows the gacha block only when a draw is allowed and affordable.
  void setGachaButton();
  // Puts the master data's banner picture on the banner button.
  void updateBanner();

  void pushBanner(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCloseVideoAdIncentive(engine::Ref* sender, ButtonVane::TouchType type);
  void pushGacha(engine::Ref* sender, ButtonVane::TouchType type);
  void pushMovie(engine::Ref* sender, ButtonVane::TouchType type);
  void pushSerial(engine::Ref* sender, ButtonVane::TouchType type);
  void pushSetting(engine::Ref* sender, ButtonVane::TouchType type);
  void pushStart(engine::Ref* sender, ButtonVane::TouchType type);

  // The scene's button registry, for tests and tools that look at what is bound.
  const ButtonVaneAdapter<int>& buttons() const { return *this; }

 private:
  using Handler = void (TitleScene::*)(engine::Ref*, ButtonVane::TouchType);

  engine::Node* background() const;
  void bindButton(int id, engine::Node* root, const std::string& path, Handler handler);
  void setUpBanner();
  void setUpMovieButton();
  void fitShortWindow();
  void playShow();
  void startButtonLoops();
  void startMusic();
  void showAds();
  // Plays "hide" with the button locked, then unlocks it and moves.
  void leaveBy(int buttonId, kSceneType target);

  Base64Picture banner;    // the promotion banner the master data carries
  int leavingButton = -1;  // the menu button whose "hide" is playing
};
