#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/PlayField.h"
#include "Game/PlaySettings.h"
#include "Manager/UserRecords.h"
#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"
#include "base/Geometry.h"
#include "base/Value.h"
#include "ui/Widget.h"

namespace engine {
class Event;
class PhysicsContact;
class TMXTiledMap;
class Touch;
}  // namespace engine
class BallLauncher;
class Cannon;
class ContactRules;
struct ContactOutcome;
class GameObject;
class LineDrawer;
class PlayStep;
class RestingBallHint;
class StageBuilder;
class StageResult;
struct StagePlay;
struct StepEvents;
class StageTutorial;

// Level play: one stage built from its tile map, the player's lines, the ball, the frame step
// and its contacts, pause, tutorials. The work is done by collaborators (StageBuilder,
// LineDrawer, BallLauncher, PlayStep, ContactRules, StageTutorial), each given the part of the
// play field it works on; the scene owns the field, acts on what the frame step and the
// contacts report, and offers the operations the rest of the game calls.
class GameScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  enum PlayState {
    kPlayDrawing = PlayField::kPlayDrawing,
    kPlayReleased = PlayField::kPlayReleased,
    kPlayFinished = PlayField::kPlayFinished
  };
  // Button numbers of the scene's registry.
  enum ButtonId {
    kButtonDrop = 6,
    kButtonGacha = 7,
    kButtonRetry = 8,
    kButtonMenu = 9,
    kButtonResume = 12,
    kButtonShoot = 15,
    kButtonStageSelectFromPause = 17,
    kButtonTitle = 18,
  };
  static constexpr int kPopupDepth = 9;
  static constexpr float kFieldHeight = PlayField::kFieldHeight;

  // The physics scene holding a new GameScene for GameManager's current stage.
  static engine::Scene* createScene();
  // The play scene inside a scene made by createScene (null for any other scene).
  static GameScene* fromScene(engine::Scene* scene);
  // A map file that every level play reads instead of the stage's own map, so that a stage
  // being edited in Tiled is tried at once; empty (the default) turns it off.
  static void setMapFileOverride(const std::string& path);
  static const std::string& getMapFileOverride();
  // Whether GameManager's current stage has a map to play: its own, or a local one.
  static bool hasMapOfCurrentStage();
  // From the screen before a stage, a frame each, so that the frame opening it builds from
  // memory: the play screen's and the gimmicks' layouts parsed and their pictures decoding on the
  // workers; the gimmicks' body list read. (The outcome popups' pictures, the heavier part, are
  // asked ahead by the stage itself while it is played.)
  static void prepareLayoutsAhead();
  static void prepareBodiesAhead();

  GameScene();
  ~GameScene() override;
  bool init() override;
  std::string getDescription() const override { return "GameScene"; }
  void onMoveScene(kSceneType type) override;
  void update(float dt) override;

  // Loading.
  void setData(const std::string& json) { field.settings.setData(json); }
  void setUserCoin();
  void loadTiledData();
  void addTmxObject(engine::TMXTiledMap* map);
  void addEnemy(const engine::ValueMap& properties);
  void setBackgroundColor();
  void showNavigationCoin(int coinId);
  void updateNavigationCoinCount();
  bool isInTutorialStage() const;

  // Play.
  void addButton();
  void addEventListener();
  void pushDrop(engine::Ref* sender, engine::Widget::TouchEventType type);
  void pushShoot(engine::Ref* sender, engine::Widget::TouchEventType type);
  void pushMenu(engine::Ref* sender, engine::Widget::TouchEventType type);
  void pushRetry(engine::Ref* sender, engine::Widget::TouchEventType type);
  void pushResume(engine::Ref* sender, engine::Widget::TouchEventType type);
  void pushStageSelectFromPause(engine::Ref* sender, engine::Widget::TouchEventType type);
  void pushTitle(engine::Ref* sender, engine::Widget::TouchEventType type);
  void initializeBall();
  void activateButtonShoot();
  bool onContactBegin(engine::PhysicsContact& contact);
  bool isGameSuccess() const;
  void setScenePause(bool pause);
  // The world stands still (the pause popup, until it has hidden): a ball dropped or shot now
  // would get a live body among disabled walls and lines.
  bool isScenePaused() const { return scenePaused; }
  void showPausePopup();

  // Drawing.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  bool canDrawLine(const engine::Vec2& point) const;
  void addDrawLine(const engine::Vec2& from, const engine::Vec2& to);
  void addPhysicsLine();

  // The end of the stage; the records and popups are the result's.
  void showSuccessPopup();
  void showFailedPopup();
  // The gacha button of the result popups, after a reward changed the coins.
  void setGachaButton();

  // What tests, scripts and the shell read of the play.
  int getPlayState() const { return field.playState; }
  void setPlayState(int state) { field.playState = state; }
  int getStageId() const { return field.stageId; }
  int getIsEventStage() const { return field.isEventStage; }
  const CoinFlags& getCoinStatesAtStart() const { return field.coinsAtStart; }
  // The coins taken so far (a test marks one taken to reach the coin popup).
  CoinFlags& getCoinStates() { return field.coins; }
  const std::string& getStageColor() const { return stageColor; }
  const std::vector<WindArea>& getWindAreas() const { return field.windAreas; }
  const std::vector<TriggerArea>& getTriggerAreas() const { return field.triggerAreas; }
  const std::vector<GameObject*>& getGimmicks() const { return field.gimmicks; }
  float getBallStartX() const { return field.ballStartX; }
  // "background", "navigation", the character and the ball; null when absent.
  engine::Node* getBackground() const { return background; }
  engine::Node* getNavigation() const { return navigation; }
  engine::Node* getCharacterNode() const;
  engine::Node* getBall() const;
  LineDrawer& getLineDrawer() const { return *lineDrawer; }
  StageTutorial& getTutorial() const { return *tutorial; }
  BallLauncher& getBallLauncher() const { return *ballLauncher; }
  using ButtonVaneAdapter<int>::hasButton;

 private:
  // The equipped character's id (1-based).
  static int getCharacterId();
  // Registers a button of the scene's registry on a node path of `root`, with its handler.
  void registerButton(int id, engine::Node* root, const std::string& path,
                      void (GameScene::*handler)(engine::Ref*, engine::Widget::TouchEventType));
  // Enters the finished state once; false when the stage had already ended.
  bool finishPlay() { return field.finish(); }
  // A share or video reward popup has come up: its close button joins the registry (buttons 1
  // and 3 of the result).
  void onShareIncentiveShown();
  void onVideoIncentiveShown();
  void addBackgroundLayouts();
  void addCharacterEffect();
  void addStageInformation();
  void preloadPopupLayouts();
  void scheduleRetryInterstitial();
  bool isTouchOfStroke(const std::vector<engine::Touch*>& touches) const;
  // What the result reads of this play.
  StagePlay resultView();
  // What the scene does about a contact, inside the physics step.
  void actOnContact(const ContactOutcome& outcome);
  void killBall(engine::Node* ball);
  void hitEnemy(GameObject* enemy, bool lastEnemy);
  void catchBall(Cannon* cannon);
  // What the scene does after the physics step and the frame step.
  void actOnStep(const StepEvents& events);
  // The ball while it rolls in the world during play; null otherwise.
  engine::Node* rollingBall() const;
  void deliverShareReward();
  void deliverVideoReward();

  PlayField field;
  bool scenePaused = false;
  std::string stageColor;
  // The last enemy was hit in the physics step; the clear comes in the scene's update after it.
  bool clearPending = false;
  // The one finger that draws; others are ignored until it lifts.
  int strokeTouchId = -1;

  engine::Node* background = nullptr;
  engine::Node* navigation = nullptr;
  engine::Node* stageLayout = nullptr;

  std::unique_ptr<StageBuilder> builder;
  std::unique_ptr<LineDrawer> lineDrawer;
  std::unique_ptr<BallLauncher> ballLauncher;
  std::unique_ptr<PlayStep> playStep;
  std::unique_ptr<ContactRules> contactRules;
  std::unique_ptr<StageTutorial> tutorial;
  std::unique_ptr<StageResult> result;
  std::unique_ptr<RestingBallHint> restingHint;
};
