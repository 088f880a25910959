#include "Game/GameScene.h"

#include "BuildSettings.h"
#include "Game/BallLauncher.h"
#include "Game/ContactRules.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/ObjectState.h"
#include "Game/LineDrawer.h"
#include "Game/Outcome/StageResult.h"
#include "Game/PlayStep.h"
#include "Game/StageBuilder.h"
#include "Game/Gimmick/AreaLook.h"
#include "Game/StageMap.h"
#include "Game/StageTutorial.h"
#include "Manager/GameManager.h"
#include "Native/AMoAdModule.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "Util/GameUtil.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/SceneRegistry.h"
#include "tilemap/TMXTiledMap.h"

namespace {

const engine::Vec2 kGravity(0, -50);
constexpr int kBackgroundDepth = 0;
constexpr int kStageDepth = 2;
constexpr int kCharacterEffectDepth = 7;
constexpr int kNavigationDepth = 8;
constexpr int kGimmickDepth = 4;
const char* const kPauseFile = "game_pause.csb";
const char* const kPauseName = "popupPause";

bool isSlim() { return engine::Director::getInstance()->getVisibleSize().height < 1704; }

GameManager* model() { return GameManager::getInstance(); }

float parameterOf(const char* name) {
  const auto& numbers = model()->parameterNumbers;
  auto found = numbers.find(name);
  return found == numbers.end() ? 0.0f : found->second;
}

const Character* equippedCharacter() {
  const auto& characters = model()->characters;
  auto found = characters.find(model()->userStatus.characterId);
  return found == characters.end() ? nullptr : &found->second;
}

}  // namespace

engine::Scene* GameScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  engine::PhysicsWorld* world = engine::PhysicsWorld::addToScene(scene);
  world->setGravity(kGravity);
  const float speed = model()->getSpeed();
  if (speed >= 0) world->setSpeed(speed);
  GameScene* play = new (std::nothrow) GameScene();
  if (!play) return scene;
  scene->addChild(play);
  play->release();
  if (!play->init()) engine::log("GameScene: set-up failed");
  return scene;
}

GameScene* GameScene::fromScene(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* play = dynamic_cast<GameScene*>(child)) return play;
  }
  return nullptr;
}

GameScene::GameScene() {
  sceneName = "game";
  const CurrentStage stage = model()->getCurrentStage();
  isEventStage = static_cast<int>(stage.type);
  stageId = stage.id;
  setData(model()->getSettingData());
  ballStartX = engine::Director::getInstance()->getVisibleSize().width / 2;
  setUserCoin();
  initializeSceneVaneVar(kPopupDepth);
  stageColor = StageBuilder::stageColorOf(stage);
  builder = std::make_unique<StageBuilder>(*this);
  lineDrawer = std::make_unique<LineDrawer>(this, settings);
  ballLauncher = std::make_unique<BallLauncher>(*this);
  playStep = std::make_unique<PlayStep>(*this);
  contactRules = std::make_unique<ContactRules>(*this);
  tutorial = std::make_unique<StageTutorial>(*this);
  result = std::make_unique<StageResult>(this, static_cast<ButtonVaneAdapter<int>*>(this), resultView());
}

GameScene::~GameScene() = default;

StagePlay GameScene::resultView() {
  StagePlay view;
  view.coinStatesAtStart = coinStatesAtStart;
  view.coinStates = [this] { return coinStates; };
  view.playState = [this] { return playState; };
  view.cannonTutorialActive = [this] { return cannonTutorialActive; };
  view.renewBall = [this] { ballLauncher->renewBall(); };
  view.stageColor = stageColor;
  return view;
}

void GameScene::setUserCoin() {
  const CoinFlags* coins = nullptr;
  if (isEventStage) {
    auto found = model()->userStageEvents.find(stageId);
    if (found != model()->userStageEvents.end()) coins = &found->second.coins;
  } else {
    auto found = model()->userStages.find(stageId);
    if (found != model()->userStages.end()) coins = &found->second.coins;
  }
  coinStates = coins ? *coins : CoinFlags();
  coinStatesAtStart = coinStates;
}

bool GameScene::init() {
  if (!SceneVane::init()) return false;
  addBackgroundLayouts();
  tutorial->showStageTutorial();
  if (auto* panel = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(stageLayout, "//panel_item"))) {
    panel->setTouchEnabled(false);
  }
  navigation = model()->getNodeFromCachedCsbData(isSlim() ? "game_navigation_slim.csb" : "game_navigation.csb");
  navigation->setPosition(0, 0);
  addChild(navigation, kNavigationDepth, "navigation");
  loadTiledData();
  builder->addSideWallsAndCeiling();
  addStageInformation();
  addButton();
  addEventListener();
  preloadPopupLayouts();
  scheduleRetryInterstitial();
  iconAdX = parameterOf("icon_ad_x_game");
  iconAdY = parameterOf("icon_ad_y_game");
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  scheduleUpdate();
  return true;
}

void GameScene::addBackgroundLayouts() {
  background = model()->getNodeFromCachedCsbData("game_scene.csb");
  background->setPosition(0, 0);
  addChild(background, kBackgroundDepth, "background");
  addCharacterEffect();
  addBannerBackground();
  stageLayout = model()->getNodeFromCachedCsbData(isSlim() ? "game_stage_slim.csb" : "game_stage.csb");
  stageLayout->setPosition(0, GameObject::fieldBaseY() + kFieldHeight);
  background->addChild(stageLayout, kStageDepth, "game_stage");
  setBackgroundColor();
}

void GameScene::addCharacterEffect() {
  const Character* character = equippedCharacter();
  if (!character || !character->effect) return;
  const std::string file = engine::formatString("chara/chara_%d/chara_effect.csb", character->id - 1);
  engine::Node* effect = model()->getNodeFromCachedCsbData(file);
  effect->setPosition(0, 0);
  addChild(effect, kCharacterEffectDepth, "characterEffect");
  CsbUtil::playCsbAnimation(file, effect, "effect_loop", true, nullptr);
  CsbUtil::setTargetTouchable(effect, "//panel_color", false);
}

void GameScene::addStageInformation() {
  if (isEventStage) {
    CsbUtil::setTargetVisible(background, "//stage_info", false);
    CsbUtil::setTargetVisible(background, "//stage_info_event", true);
    updateNavigationCoinCount();
  } else {
    for (const auto& coin : coinStates) {
      if (coin.second) showNavigationCoin(coin.first);
    }
  }
  CsbUtil::attachText(background, "//label_stage", std::to_string(stageId));
}

void GameScene::preloadPopupLayouts() {
  for (const char* file : {"game_popup_success.csb", "game_popup_failed.csb", kPauseFile}) {
    if (!model()->cachedCsbData.count(file)) model()->setCachedCsbData(file);
    engine::LayoutReader::getInstance().createTimeline(file);
  }
}

void GameScene::scheduleRetryInterstitial() {
  UserStatus& status = model()->userStatus;
  if (!status.canShowInterstitialAd) return;
  status.canShowInterstitialAd = false;
  model()->setDirty(UserDataType::kUserStatus);
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(parameterOf("interstitial_ad_delay_retry")),
       engine::CallFunc::create([] { NativeExt::AMoAdModule::showInterstitialAd(build_settings::kAmoadRetrySlot); })}));
}

namespace {
std::string& mapFileOverride() {
  static std::string path;
  return path;
}
}  // namespace

void GameScene::setMapFileOverride(const std::string& path) { mapFileOverride() = path; }
const std::string& GameScene::getMapFileOverride() { return mapFileOverride(); }

void GameScene::loadTiledData() {
  const std::string local =
      engine::FileUtils::getInstance().getWritablePath() + (isEventStage ? "eventStage" : "stage") + "0001.tmx";
  std::string text;
  if (!mapFileOverride().empty()) {
    engine::log("GameScene: the map comes from %s", mapFileOverride().c_str());
    text = engine::FileUtils::getInstance().getStringFromFile(mapFileOverride());
  } else if (engine::FileUtils::getInstance().isFileExist(local)) {
    engine::log("load local tmx file");
    text = engine::FileUtils::getInstance().getStringFromFile(local);
  } else {
    text = model()->getCurrentStageTmx();
  }
  engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::createWithXML(text, "game_res/tiled"));
  if (!map) {
    engine::log("GameScene: stage %d (event %d) has no readable map", stageId, isEventStage);
    return;
  }
  addTmxObject(map.get());
}

void GameScene::addTmxObject(engine::TMXTiledMap* map) {
  if (!map) return;
  StageMap stage = StageMap::read(*map, coinStates);
  if (stage.hasCharacterPlace) {
    ballStartX = stage.characterX;
    builder->placeCharacter(ballStartX);
  }
  for (const StagePolygon& wall : stage.walls) builder->addWall(wall);
  for (const StagePolygon& outline : stage.outlines) builder->addOutline(outline);
  windAreas = std::move(stage.windAreas);
  triggerAreas = std::move(stage.triggerAreas);
  AreaLook::addTo(*this, windAreas, triggerAreas, model()->gameMaster.visibleWindArea,
                  model()->gameMaster.visibleMovingTriggerArea);
  for (const engine::ValueMap& gimmick : stage.gimmicks) addEnemy(gimmick);
}

void GameScene::addEnemy(const engine::ValueMap& properties) {
  ObjectState state;
  GameObject* gimmick = state.getObjectByState(properties);
  if (!gimmick) return;
  addChild(gimmick, kGimmickDepth);
  gimmicks.push_back(gimmick);
  if (auto* cannon = dynamic_cast<Cannon*>(gimmick)) tutorial->onCannonAdded(cannon->getPos());
}

void GameScene::setBackgroundColor() { builder->applyColors(); }

void GameScene::showNavigationCoin(int coinId) {
  CsbUtil::setTargetVisible(background, "//coin_" + std::to_string(coinId - 1), true);
}

void GameScene::updateNavigationCoinCount() {
  int collected = 0;
  for (const auto& coin : coinStates) collected += coin.second;
  const auto& events = model()->stageEvents;
  auto event = events.find(stageId);
  const int total = event == events.end() ? 0 : event->second.coin;
  CsbUtil::attachText(background, "//label_coin", engine::formatString("%d/%d", collected, total));
}

bool GameScene::isInTutorialStage() const { return !isEventStage && stageId >= 1 && stageId <= 3; }

int GameScene::getCharacterId() const {
  const int id = model()->userStatus.characterId;
  return id > 0 ? id : 1;
}

std::string GameScene::getCharacterLayoutFile() const {
  return engine::formatString("chara/chara_%d.csb", getCharacterId() - 1);
}

engine::Node* GameScene::getCharacterNode() const { return CsbUtil::findTarget(background, "//game_tavisu"); }

engine::Node* GameScene::getBall() const { return getChildByName(BallLauncher::kBallName); }

// --- buttons and listeners ---

void GameScene::registerButton(int id, engine::Node* root, const std::string& path,
                               void (GameScene::*handler)(engine::Ref*, engine::Widget::TouchEventType)) {
  if (!addBtnDefaultInfo(id, root, path)) return;
  registerBtnFuncEnded(id, [this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) {
    (this->*handler)(sender, type);
  });
}

void GameScene::addButton() {
  registerButton(kButtonDrop, navigation, "//button_drop", &GameScene::pushDrop);
  registerButton(kButtonShoot, navigation, "//button_shoot", &GameScene::pushShoot);
  registerButton(kButtonRetry, navigation, "//button_retry", &GameScene::pushRetry);
  registerButton(kButtonMenu, navigation, "//button_menu", &GameScene::pushMenu);
}

void GameScene::addEventListener() {
  engine::WeakRef<GameScene> self(this);
  auto* touches = engine::EventListenerTouchAllAtOnce::create();
  touches->onTouchesBegan = [self](const std::vector<engine::Touch*>& list, engine::Event* event) {
    if (GameScene* scene = self.get()) scene->onTouchesBegan(list, event);
  };
  touches->onTouchesMoved = [self](const std::vector<engine::Touch*>& list, engine::Event* event) {
    if (GameScene* scene = self.get()) scene->onTouchesMoved(list, event);
  };
  touches->onTouchesEnded = [self](const std::vector<engine::Touch*>& list, engine::Event* event) {
    if (GameScene* scene = self.get()) scene->onTouchesEnded(list, event);
  };
  // A cancelled finger ends its stroke like a lifted one.
  touches->onTouchesCancelled = touches->onTouchesEnded;
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

  engine::PhysicsWorld* world = engine::PhysicsWorld::getWorldOf(this);
  if (!world) {
    engine::log("GameScene: no physics world; contacts are not heard");
    return;
  }
  auto* contacts = engine::PhysicsContactListener::create();
  contacts->onContactBegin = [self](engine::PhysicsContact& contact) {
    GameScene* scene = self.get();
    return scene ? scene->onContactBegin(contact) : true;
  };
  world->addContactListener(contacts);
}

void GameScene::pushDrop(engine::Ref*, engine::Widget::TouchEventType) {
  lockButton(kButtonDrop, false, false);
  if (playState == kPlayDrawing) {
    GameUtil::playSE("se_throw");
    playState = kPlayReleased;
    initializeBall();
    if (auto* drop = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(navigation, "//button_drop"))) {
      drop->setBright(false);
      drop->setTouchEnabled(false);
    }
  }
  tutorial->onDrop();
}

void GameScene::pushShoot(engine::Ref*, engine::Widget::TouchEventType) {
  if (!ballLauncher->shoot()) return;
  if (auto* shoot = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(navigation, "//button_shoot"))) {
    shoot->setBright(false);
    shoot->setTouchEnabled(false);
  }
  tutorial->onShoot();
}

void GameScene::pushMenu(engine::Ref*, engine::Widget::TouchEventType) {
  if (playState != kPlayFinished) showPausePopup();
}

void GameScene::pushRetry(engine::Ref*, engine::Widget::TouchEventType) { result->pushRetry(); }

void GameScene::initializeBall() { ballLauncher->initializeBall(); }

void GameScene::activateButtonShoot() {
  CsbUtil::setTargetVisible(navigation, "//button_drop", false);
  if (auto* shoot = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(navigation, "//button_shoot"))) {
    shoot->setVisible(true);
    shoot->setBright(true);
    shoot->setTouchEnabled(true);
  }
}

bool GameScene::onContactBegin(engine::PhysicsContact& contact) { return contactRules->onContactBegin(contact); }

bool GameScene::isGameSuccess() const {
  for (GameObject* gimmick : gimmicks) {
    const int type = gimmick->getGameObjectType();
    if ((type == GameObject::kFlying || type == GameObject::kMoving) && !gimmick->isCollided()) return false;
  }
  return true;
}

bool GameScene::finishPlay() {
  if (playState == kPlayFinished) return false;
  playState = kPlayFinished;
  return true;
}

void GameScene::update(float dt) { playStep->step(dt); }

// --- pause ---

void GameScene::setScenePause(bool pause) {
  if (pause) {
    unscheduleUpdate();
  } else {
    scheduleUpdate();
  }
  for (GameObject* gimmick : gimmicks) gimmick->setPause(pause);
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::getWorldOf(this)) {
    for (engine::PhysicsBody* body : world->getAllBodies()) body->setEnabled(!pause);
  }
  if (engine::Node* character = getCharacterNode()) {
    if (pause) {
      character->pause();
    } else {
      character->resume();
    }
  }
}

void GameScene::showPausePopup() {
  if (getChildByName(kPauseName)) return;
  setScenePause(true);
  engine::Node* popup = model()->getNodeFromCachedCsbData(kPauseFile);
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  popup->setPosition(visible.width / 2, visible.height / 2);
  addChild(popup, kPopupDepth, kPauseName);
  model()->setIsPause(true);
  registerButton(kButtonResume, popup, "//button_resume", &GameScene::pushResume);
  registerButton(kButtonStageSelectFromPause, popup, "//button_back", &GameScene::pushStageSelectFromPause);
  registerButton(kButtonTitle, popup, "//button_title", &GameScene::pushTitle);
  CsbUtil::playCsbAnimation(kPauseFile, popup, "show", false, nullptr);
}

void GameScene::pushResume(engine::Ref*, engine::Widget::TouchEventType) {
  lockButton(kButtonResume, false, false);
  model()->setIsPause(false);
  engine::Node* popup = getChildByName(kPauseName);
  if (!popup) {
    unlockButton(kButtonResume);
    return;
  }
  engine::WeakRef<engine::Node> weakPopup(popup);
  CsbUtil::playCsbAnimation(kPauseFile, popup, "hide", false, [this, weakPopup] {
    unlockButton(kButtonResume);
    setScenePause(false);
    if (engine::RefPtr<engine::Node> held = weakPopup.lock()) held->removeFromParent();
  });
}

void GameScene::pushStageSelectFromPause(engine::Ref*, engine::Widget::TouchEventType) {
  lockButton(kButtonStageSelectFromPause, false, false);
  model()->setIsPause(false);
  setScenePause(false);
  moveScene(kSceneStageSelect);
}

void GameScene::pushTitle(engine::Ref*, engine::Widget::TouchEventType) {
  lockButton(kButtonTitle, false, false);
  model()->setIsPause(false);
  setScenePause(false);
  moveScene(kSceneTitle);
}

// --- drawing ---

bool GameScene::isTouchOfStroke(const std::vector<engine::Touch*>& touches) const {
  for (engine::Touch* touch : touches) {
    if (touch->getId() == strokeTouchId) return true;
  }
  return false;
}

void GameScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (touches.empty()) return;
  if (strokeTouchId >= 0) {
    engine::log("GameScene: finger %d ignored while finger %d draws", touches.front()->getId(), strokeTouchId);
    return;
  }
  strokeTouchId = touches.front()->getId();
  lineDrawer->touchBegan(touches.front()->getLocation(), playState);
  tutorial->onTouchBegan();
}

void GameScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    if (touch->getId() == strokeTouchId) lineDrawer->touchMoved(touch->getLocation(), playState);
  }
}

void GameScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isTouchOfStroke(touches)) return;
  float travel = 0;
  for (engine::Touch* touch : touches) {
    if (touch->getId() == strokeTouchId) travel = touch->getStartLocation().distance(touch->getPreviousLocation());
  }
  strokeTouchId = -1;
  lineDrawer->touchEnded(playState);
  if (playState == kPlayDrawing) tutorial->onTouchEnded(travel);
}

bool GameScene::canDrawLine(const engine::Vec2& point) const { return LineDrawer::canDrawLine(point, playState); }

void GameScene::addDrawLine(const engine::Vec2& from, const engine::Vec2& to) { lineDrawer->addDrawLine(from, to); }

void GameScene::addPhysicsLine() { lineDrawer->addPhysicsLine(); }

// --- the end of the stage ---

void GameScene::showSuccessPopup() {
  playState = kPlayFinished;
  engine::log("GameScene::showSuccessPopup");
  result->showSuccessPopup();
}

void GameScene::showFailedPopup() {
  playState = kPlayFinished;
  engine::log("GameScene::showFailedPopup");
  result->showFailedPopup();
}

void GameScene::setGachaButton() { result->setGachaButton(); }

void GameScene::onShareIncentiveShown() {
  setGachaButton();
  if (engine::Node* popup = getChildByName("popupShareIncentive")) {
    result->bindButton(ResultButtons::kCloseShareIncentive, popup);
  }
}

void GameScene::onVideoIncentiveShown() {
  if (engine::Node* popup = getChildByName("popupVideoAdIncentive")) {
    result->bindButton(ResultButtons::kCloseVideoAdIncentive, popup);
  }
}

// --- leaving ---

void GameScene::onMoveScene(kSceneType type) {
  if (type != kSceneGame && type != kSceneStageSelect && type != kSceneTitle && type != kSceneGacha) return;
  model()->setPreviousScene(kSceneGame);
  hideIconAd();
  if (type == kSceneGame) {
    const CurrentStage next = model()->getCurrentStage();
    UserStatus& status = model()->userStatus;
    const int area = GameUtil::getAreaId(next.id);
    if (next.type == StageType::kNormal && next.id != stageId && area != status.currentStageSelectPage + 1) {
      status.currentStageSelectPage = area - 1;
      model()->setDirty(UserDataType::kUserStatus);
    }
  } else if (const Character* character = equippedCharacter()) {
    if (!character->bgm.empty()) GameUtil::playBGM("bgm_main");
  }
  if (replaceSceneWith(type, true)) model()->saveData();
}

// --- openers ---

namespace {

engine::Scene* openStage(StageType type, const engine::SceneRegistry::Args& args) {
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
  model()->setCurrentStage(CurrentStage{type, id});
  if (model()->getCurrentStageTmx().empty() && !engine::FileUtils::getInstance().isFileExist(
                                                    engine::FileUtils::getInstance().getWritablePath() +
                                                    (type == StageType::kEvent ? "eventStage" : "stage") + "0001.tmx")) {
    engine::log("open %s %d: the master data has no map for it", name, id);
    return nullptr;
  }
  return GameScene::createScene();
}

}  // namespace

void registerGameSceneOpeners() {
  engine::SceneRegistry& registry = engine::SceneRegistry::getInstance();
  registry.add("stage", [](const engine::SceneRegistry::Args& args) { return openStage(StageType::kNormal, args); });
  registry.add("event", [](const engine::SceneRegistry::Args& args) { return openStage(StageType::kEvent, args); });
}
