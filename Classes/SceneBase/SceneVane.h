#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "scene/Scene.h"

class Base64Picture;
class SoundManager;
class GameData;

namespace engine {
class EventCustom;
class EventListenerCustom;
class Image;
class Texture2D;
}  // namespace engine

// The base of every screen: the one way to leave (moveScene, first request wins), the
// rewarded-video events, tutorial predicates, volume switches, the banner strip, the icon ad,
// and the reward, share and review popups every scene may show.
//
// A scene is wrapped in a plain engine scene (see createSceneOf); it may be replaced while a
// dialog, video, capture or download it started is still out. Callbacks it hands out go
// through whileAlive(), so an answer arriving after the scene is gone is dropped.
class SceneVane : public engine::Scene {
 public:
  enum kSceneType {
    kSceneNone = 0,
    kSceneCharacterSelect = 1,
    kSceneCredit = 2,
    kSceneGacha = 3,
    kSceneGame = 4,
    kSceneLogo = 5,
    kSceneSCode = 6,
    kSceneSetting = 7,
    kSceneStageSelect = 8,
    kSceneTitle = 9,
  };
  enum ShareType { kShareFacebook = 0, kShareTwitter = 1 };

  // The seven rewarded-video events, in the order of the codes 100..106.
  static const std::vector<std::string>& videoEventNames();

  SceneVane();
  ~SceneVane() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override {}

  virtual bool getHasCallbackShare() const { return hasCallbackShare; }
  virtual void setHasCallbackShare(bool value) { hasCallbackShare = value; }
  virtual void onMoveScene(kSceneType type) = 0;
  virtual void cancelMoveScene() { isMovingScene = false; }

  // Requests a move; a second request before the scene is shown again is dropped.
  void moveScene(kSceneType type);
  bool getIsMovingScene() const { return isMovingScene; }
  void initializeSceneVaneVar(int zOrder) { popupZOrder = zOrder; }

  static bool isTutorialStage1();
  static bool isTutorialStage2();
  static bool isTutorialStage3();
  static bool isTutorialStage();
  static bool isTutorialGacha();
  static bool isTutorialCannon();
  static bool isTutorialDone();
  static bool isTutorialGachaDone();

  void updateBGMVolume();
  void updateSEVolume();
  void addBannerBackground();
  void showIconAd();
  void hideIconAd();
  void hideMovieButton(engine::Node* node);
  void playVideoAd();
  void showAdstirVideo();
  void addCustomEventListener();
  void removeCustomEventListner();
  void customEventHandler(engine::EventCustom* event);

  // Every popup of a screen comes in here. It gets the screen-wide shade (engine::PopupShade):
  // while it is in the scene nothing beneath it takes a touch, a key or the wheel; its own
  // buttons, drawn above the shade, do. A popup whose name is already on the screen is not
  // added a second time (two requests in one frame show one popup): false, logged.
  bool addPopup(engine::Node* popup, int zOrder, const std::string& name);

  // Reward and share popups.
  void commonShare(ShareType type, std::function<void()> onShown);
  void commonShareAndroid(ShareType type);
  std::string getShareText();
  void sendGoogleAnalyticsShare(ShareType type);
  void addShareIncentive(int kind, std::function<void()> onDone);
  void showVideoAdIncentivePopup();
  void showReviewPopup();
  void commonReview();
  void showReviewIncentivePopup();
  void addGachaPopup(int characterId, std::function<void()> onShown);
  // Hides the text field and plays the share alert's "alert_hide", removing it at the end
  // (the alert's cancel button and a finished share).
  void closeShareAlert();
  // The model side of commonReview(), which needs no scene: a review answer that arrives after
  // its scene is gone still opens the page.
  static void openReviewPage();

  // Wraps fn so that it runs only while this scene object lives (and keeps it alive for the
  // call): whileAlive([this] {...}) or whileAlive<int>([this](int code) {...}).
  template <typename... Args, typename F>
  std::function<void(Args...)> whileAlive(F fn) {
    engine::WeakRef<SceneVane> self(this);
    return [self, fn](Args... args) {
      engine::RefPtr<SceneVane> hold = self.lock();
      if (hold) fn(args...);
    };
  }

  // A new scene of the given type from the scene table (Classes/App/SceneTable.cpp); null,
  // with a log line, for a type that has no scene.
  static engine::Scene* createSceneOfType(kSceneType type);
  // One part of what the first frame of a screen of that type would do (parse its layouts, decode
  // its pictures on the workers...), done ahead from the screen before it; false when `part` is
  // past the last.
  static bool prepareSceneOfType(kSceneType type, int part);
  // The running scene replaced by a new scene of `target`, at once or through the 1.0 s fade.
  // When the table has no such scene the move is cancelled (logged) and this scene stays.
  bool replaceSceneWith(kSceneType target, bool fade);
  // Prepares the likely next screen once this one shows, a part a frame, then hands the pictures
  // decoded ahead to the renderer about 2 MiB a frame, so that neither this screen's frames nor
  // the next one's first frame carry the work.
  void prepareAheadOf(kSceneType target);

  // The plain engine scene holding a new, initialised T (every game scene's createScene()).
  template <typename T>
  static engine::Scene* createSceneOf() {
    engine::Scene* scene = engine::Scene::create();
    T* layer = new (std::nothrow) T();
    if (!layer) return scene;
    if (layer->init()) scene->addChild(layer);
    layer->release();
    return scene;
  }

  // The scene base's child popups get this z-order; scenes that never set one still show
  // popups above their layout.
  int getPopupZOrder() const { return popupZOrder; }
  const std::string& getSceneName() const { return sceneName; }
  const std::string& getScreenshotPath() const { return screenshotPath; }
  bool getIsWaitingVideoAd() const { return isWaitingVideoAd; }

  // The default review-reward picture (555 x 89 PNG), base64; generated at build time.
  static const char* reviewPictureBase64();

 protected:
  // A reward popup from "game_popup_unlock.csb": shows `shownPath`, writes the description,
  // plays "show" then "loop". Returns the popup (null when one of that name is already shown).
  engine::Node* addUnlockPopup(const std::string& name, const std::string& shownPath, const std::string& description);
  void showShareAlert(ShareType type, std::function<void()> onShown);
  void fillShareAlert(ShareType type);
  void showVideoFailedMessage();
  void addGachaTutorial(engine::Node* popup);

  bool isMovingScene = false;
  SoundManager* soundManager = nullptr;
  GameData* gameData = nullptr;
  std::string screenshotPath;
  int popupZOrder = 100;
  std::unique_ptr<Base64Picture> reviewPicture;  // the review incentive's picture
  std::string sceneName;
  float iconAdX = 0.f;
  float iconAdY = 0.f;
  bool hasCallbackShare = false;
  bool isWaitingVideoAd = false;

 private:
  // Once, when first shown: the layout filled out to a tall screen, the bars' colour.
  void fitToScreenShape();
  bool fittedToScreenShape_ = false;
};
