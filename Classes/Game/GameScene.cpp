/*
 * Runs one stage of play, from building the physics scene to handing over to the next one. Set-up
 * reads the stage's map into a shared field state, which the helpers for drawing, ball, contacts,
 * tutorial and result work on. Touches become strokes, buttons drop and shoot the ball, and
 * contacts are judged first and acted on afterwards. The per-frame update takes in coins, a fallen
 * ball, a pending win and rewards from ads or sharing. The play state moves from drawing to
 * released to finished, and handlers check it before they act.
 */
#include "Game/GameScene.h"

#include "BuildSettings.h"
#include "Game/BallLauncher.h"
#include "Game/ContactRules.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/ObjectState.h"
#include "Game/Gimmick/GimmickBody.h"
#include "Game/LineDrawer.h"
#include "Game/PEShapeCache.h"
#include "Game/Outcome/StageResult.h"
#include "Game/PlayField.h"
#include "Game/PlayStep.h"
#include "Game/RestingBallHint.h"
#include "Game/StageBuilder.h"
#include "Game/Gimmick/AreaLook.h"
#include "Game/StageBounds.h"
#include "Game/StageMap.h"
#include "Game/StageTutorial.h"
#include "Manager/GameManager.h"
#include "MasterData/MasterDataStale.h"
#include "Native/AMoAdModule.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SoundManager.h"
#include "SceneBase/ScreenShape.h"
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
#include "render/TextureCache.h"
#include "scene/Director.h"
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

bool isSlim() { return ScreenShape::isShort(); }

GameManager* model() { return GameManager::getInstance(); }

// A map in the writable folder that is played instead of the stage's own, for trying a map
// on a device.
std::string localMapPath(bool eventStage) {
  return engine::FileUtils::getInstance().getWritablePath() + (eventStage ? "eventStage" : "stage") + "0001.tmx";
}

// A parameter missing from the master data reads as 0: the retry advertisement then comes without
// delay and the icon advertisement sits at coordinate 0.
float parameterOf(const char* name) {
  const auto& numbers = model()->parameterNumbers;
  auto found = numbers.find(name);
  return found == numbers.end() ? 0.0f : found->second;
}

// The pointer leads into the model's own map, so use it at once and do not store it. Null when the
// equipped id has no entry, which callers must check.
const Character* equippedCharacter() {
  const auto& characters = model()->characters;
  auto found = characters.find(model()->userStatus.characterId);
  return found == characters.end() ? nullptr : &found->second;
}

}  // namespace

engine::Scene* GameScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  // The world must be in the scene before init() runs, because addEventListener() looks it up from
  // the play node and registers no contact listener without it.
  engine::PhysicsWorld* world = engine::PhysicsWorld::addToScene(scene);
  world->setGravity(kGravity);
  const float speed = model()->getSpeed();
  // A negative speed leaves the world at its default.
  if (speed >= 0) world->setSpeed(speed);
  GameScene* play = new (std::nothrow) GameScene();
  if (!play) return scene;
  scene->addChild(play);
  // addChild() retains the node, so releasing the creation reference leaves the scene as the
  // owner. init() runs after this; when it fails, the failure is logged and the node stays in the
  // scene as far as it was built.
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

// The order matters. Stage id and event flag come before setUserCoin(), which looks the coins up
// by them, and the settings come before the helpers that receive them. The coins and the stage
// colour must be there before resultView() reads them. The helpers refer to `field`, so it has to
// live as long as they do.
GameScene::GameScene() {
  sceneName = "game";
  const CurrentStage stage = model()->getCurrentStage();
  field.layer = this;
  field.isEventStage = static_cast<int>(stage.type);
  field.stageId = stage.id;
  field.characterId = getCharacterId();
  setData(model()->getSettingData());
  // The middle of the screen is only the fallback: addTmxObject() replaces it when the map has a
  // place for the character.
  field.ballStartX = engine::Director::getInstance()->getVisibleSize().width / 2;
  setUserCoin();
  initializeSceneVaneVar(kPopupDepth);
  stageColor = StageBuilder::stageColorOf(stage);
  lineDrawer = std::make_unique<LineDrawer>(this, field.settings);
  ballLauncher = std::make_unique<BallLauncher>(this, field.settings, field.characterId);
  playStep = std::make_unique<PlayStep>(field);
  contactRules = std::make_unique<ContactRules>(field.gimmicks);
  tutorial = std::make_unique<StageTutorial>(this, field);
  result = std::make_unique<StageResult>(this, static_cast<ButtonVaneAdapter<int>*>(this), resultView());
}

GameScene::~GameScene() = default;

// The coins at the start and the colour are handed over once, while coins, play state and tutorial
// state are asked for through callbacks, so the result sees their values at the moment it needs
// them. The callbacks capture the scene, so they must not be called after it is gone.
StagePlay GameScene::resultView() {
  StagePlay view;
  view.coinStatesAtStart = field.coinsAtStart;
  view.coinStates = [this] { return field.coins; };
  view.playState = [this] { return field.playState; };
  view.cannonTutorialActive = [this] { return tutorial->isCannonTutorialActive(); };
  view.renewBall = [this] { ballLauncher->renewBall(); };
  view.stageColor = stageColor;
  return view;
}

void GameScene::setUserCoin() {
  const CoinFlags* coins = nullptr;
  if (field.isEventStage) {
    auto found = model()->userStageEvents.find(field.stageId);
    if (found != model()->userStageEvents.end()) coins = &found->second.coins;
  } else {
    auto found = model()->userStages.find(field.stageId);
    if (found != model()->userStages.end()) coins = &found->second.coins;
  }
  // A stage without a user record starts with empty flags. The second copy keeps the state on
  // entry, apart from coins taken during this play.
  field.coins = coins ? *coins : CoinFlags();
  field.coinsAtStart = field.coins;
}

// The steps depend on each other: the background layouts create the builder and the nodes that
// later steps search, the navigation must exist before its buttons are registered, and the builder
// is used without a check right after the map is loaded. An unreadable map does not make init()
// fail; the stage then has its side walls and ceiling but nothing from a map.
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
  builder = std::make_unique<StageBuilder>(StageBuilder::Targets{this, background, stageLayout}, field.characterId,
                                           stageColor);
  setBackgroundColor();
}

void GameScene::addCharacterEffect() {
  const Character* character = equippedCharacter();
  if (!character || !character->effect) return;
  // Folders count from 0 and character ids from 1: character 3 loads
  // "chara/chara_2/chara_effect.csb".
  const std::string file = engine::formatString("chara/chara_%d/chara_effect.csb", character->id - 1);
  engine::Node* effect = model()->getNodeFromCachedCsbData(file);
  effect->setPosition(0, 0);
  addChild(effect, kCharacterEffectDepth, "characterEffect");
  CsbUtil::playCsbAnimation(file, effect, "effect_loop", true, nullptr);
  // The effect lies above the gimmicks at depth 7, so its panel must not take the touches meant
  // for drawing.
  CsbUtil::setTargetTouchable(effect, "//panel_color", false);
}

void GameScene::addStageInformation() {
  if (field.isEventStage) {
    CsbUtil::setTargetVisible(background, "//stage_info", false);
    CsbUtil::setTargetVisible(background, "//stage_info_event", true);
    updateNavigationCoinCount();
  } else {
    for (const auto& coin : field.coins) {
      if (coin.second) showNavigationCoin(coin.first);
    }
  }
  CsbUtil::attachText(background, "//label_stage", std::to_string(field.stageId));
}

namespace {
// The layouts a play screen builds in its first frame, the character's effect among them.
std::vector<std::string> playLayouts() {
  // Keep this list in step with the files that init() and its helpers load; a layout left out here
  // has its pictures decoded no earlier than the screen is built.
  std::vector<std::string> files = {"game_scene.csb", isSlim() ? "game_stage_slim.csb" : "game_stage.csb",
                                    isSlim() ? "game_navigation_slim.csb" : "game_navigation.csb"};
  const Character* character = equippedCharacter();
  if (character && character->effect) {
    files.push_back(engine::formatString("chara/chara_%d/chara_effect.csb", character->id - 1));
  }
  return files;
}

const char* const kOutcomeLayouts[] = {"game_popup_success.csb", "game_popup_failed.csb", "game_popup_coin_get.csb"};
// Every gimmick's layout: which of them a stage places is known only once it is opened.
const char* const kGimmickLayouts[] = {"game_coin.csb",           "game_enemy.csb",        "gimmick_needle.csb",
                                       "gimmick_needle_move.csb", "gimmick_blackhole.csb", "gimmick_gun.csb",
                                       "gimmick_swing.csb",       "gimmick_wind.csb",      "gimmick_gear_0.csb",
                                       "gimmick_gear_1.csb",      "gimmick_gear_2.csb"};
}  // namespace

// Needs no GameScene instance, only the model's current character and the screen shape, so it can
// run before the scene is created.
void GameScene::prepareLayoutsAhead() {
  engine::LayoutReader& reader = engine::LayoutReader::getInstance();
  for (const std::string& file : playLayouts()) reader.decodePicturesAhead(file);
  engine::Director::getInstance()->getTextureCache()->decodeAhead({StageBuilder::kWallTexture});
  for (const char* file : kGimmickLayouts) reader.decodePicturesAhead(file);
}

void GameScene::prepareBodiesAhead() { PEShapeCache::getInstance()->addBodysWithFileOnce(GimmickBody::kBodyListFile); }

void GameScene::preloadPopupLayouts() {
  for (const char* file : {"game_popup_success.csb", "game_popup_failed.csb", kPauseFile}) {
    // A layout already in the model's cache is not read again, so a retry of the stage skips this
    // part.
    if (!model()->cachedCsbData.count(file)) model()->setCachedCsbData(file);
    engine::LayoutReader::getInstance().createTimeline(file);
  }
  // The outcome popup opens in the frame the stage ends: its pictures decode while it is played.
  for (const char* file : kOutcomeLayouts) engine::LayoutReader::getInstance().decodePicturesAhead(file);
}

void GameScene::scheduleRetryInterstitial() {
  UserStatus& status = model()->userStatus;
  if (!status.canShowInterstitialAd) return;
  // The permission is used up before the delay starts, so a scene entered again in the meantime
  // does not schedule a second advertisement. Leaving before the delay is over drops the action,
  // yet the permission stays used.
  status.canShowInterstitialAd = false;
  model()->setDirty(UserDataType::kUserStatus);
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(parameterOf("interstitial_ad_delay_retry")),
       engine::CallFunc::create([] { NativeExt::AMoAdModule::showInterstitialAd(build_settings::kAmoadRetrySlot); })}));
}

namespace {
std::string& mapFileOverride() {
  // Built on first use and kept for the life of the program, so an override holds for later stages
  // too until it is set to an empty path.
  static std::string path;
  return path;
}
}  // namespace

bool GameScene::hasMapOfCurrentStage() {
  const bool eventStage = model()->getCurrentStage().type == StageType::kEvent;
  return !model()->getCurrentStageTmx().empty() ||
         engine::FileUtils::getInstance().isFileExist(localMapPath(eventStage));
}

void GameScene::setMapFileOverride(const std::string& path) { mapFileOverride() = path; }
const std::string& GameScene::getMapFileOverride() { return mapFileOverride(); }

void GameScene::loadTiledData() {
  const std::string local = localMapPath(field.isEventStage);
  std::string text;
  bool fromMasterData = false;
  // The override wins over the local file, and the local file over the master data.
  if (!mapFileOverride().empty()) {
    engine::log("GameScene: the map comes from %s", mapFileOverride().c_str());
    text = engine::FileUtils::getInstance().getStringFromFile(mapFileOverride());
  } else if (engine::FileUtils::getInstance().isFileExist(local)) {
    engine::log("load local tmx file");
    text = engine::FileUtils::getInstance().getStringFromFile(local);
  } else {
    text = model()->getCurrentStageTmx();
    fromMasterData = true;
  }
  engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::createWithXML(text, "game_res/tiled"));
  if (!map) {
    engine::log("GameScene: stage %d (event %d) has no readable map", field.stageId, field.isEventStage);
    // Only a map from the master data marks it as stale. A broken override or local file says
    // nothing about the downloaded data.
    if (fromMasterData) {
      MasterDataStale::mark(field.isEventStage ? "tiled_event" : "tiled", "a stage's map does not read");
    }
    return;
  }
  addTmxObject(map.get());
}

void GameScene::addTmxObject(engine::TMXTiledMap* map) {
  if (!map || !builder) return;
  StageMap stage = StageMap::read(*map, field.coins);
  // The limits are applied before anything is built from the map, so character, walls, areas and
  // gimmicks are all made from the limited values.
  StageBounds::limit(&stage);
  if (stage.hasCharacterPlace) {
    field.ballStartX = stage.characterX;
    builder->placeCharacter(field.ballStartX);
  }
  for (const StagePolygon& wall : stage.walls) builder->addWall(wall);
  for (const StagePolygon& outline : stage.outlines) builder->addOutline(outline);
  // The areas are moved out of `stage`, so from here on they must be read from `field`, as the
  // next call does.
  field.windAreas = std::move(stage.windAreas);
  field.triggerAreas = std::move(stage.triggerAreas);
  AreaLook::addTo(*this, field.windAreas, field.triggerAreas, model()->gameMaster.visibleWindArea,
                  model()->gameMaster.visibleMovingTriggerArea);
  for (const engine::ValueMap& gimmick : stage.gimmicks) addEnemy(gimmick);
}

void GameScene::addEnemy(const engine::ValueMap& properties) {
  ObjectState state;
  GameObject* gimmick = state.getObjectByState(properties);
  if (!gimmick) return;
  // The node tree keeps the gimmick alive; `field.gimmicks` holds plain pointers. A gimmick
  // removed from the scene must therefore leave that list too, since contacts, pausing and the
  // success check walk through it.
  addChild(gimmick, kGimmickDepth);
  field.gimmicks.push_back(gimmick);
  if (auto* cannon = dynamic_cast<Cannon*>(gimmick)) tutorial->onCannonAdded(cannon->getPos());
}

void GameScene::setBackgroundColor() {
  if (builder) builder->applyColors();
}

void GameScene::showNavigationCoin(int coinId) {
  // Coin ids count from 1 and the layout's nodes from 0: coin 1 shows "//coin_0".
  CsbUtil::setTargetVisible(background, "//coin_" + std::to_string(coinId - 1), true);
}

void GameScene::updateNavigationCoinCount() {
  int collected = 0;
  // Each flag adds 1 when set: flags true, false, true and an event of 3 coins give "2/3". An
  // event missing from the master data shows a total of 0.
  for (const auto& coin : field.coins) collected += coin.second;
  const auto& events = model()->stageEvents;
  auto event = events.find(field.stageId);
  const int total = event == events.end() ? 0 : event->second.coin;
  CsbUtil::attachText(background, "//label_coin", engine::formatString("%d/%d", collected, total));
}

bool GameScene::isInTutorialStage() const { return field.stage().isTutorialStage(); }

int GameScene::getCharacterId() {
  const int id = model()->userStatus.characterId;
  // A user without a valid character plays with character 1, so the per-character helpers get a
  // positive id.
  return id > 0 ? id : 1;
}

engine::Node* GameScene::getCharacterNode() const { return CsbUtil::findTarget(background, "//game_tavisu"); }

engine::Node* GameScene::getBall() const { return field.ball(); }

// --- buttons and listeners ---

void GameScene::registerButton(int id, engine::Node* root, const std::string& path,
                               void (GameScene::*handler)(engine::Ref*, engine::Widget::TouchEventType)) {
  // When the button is not found in the layout, no handler is registered for its id.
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
  restingHint = std::make_unique<RestingBallHint>(CsbUtil::findTarget(navigation, "//button_retry"));
}

void GameScene::addEventListener() {
  // The listeners hold the scene weakly, so an event that arrives after it is gone does nothing.
  // For a contact the answer is then true, which lets the physics world process it as usual.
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
  if (scenePaused) return;
  lockButton(kButtonDrop, false, false);
  // The state leaves kPlayDrawing before the ball is made, so a second press drops no second ball.
  // The tutorial hears of the press in either case.
  if (field.playState == kPlayDrawing) {
    SoundManager::playSE("se_throw");
    field.playState = kPlayReleased;
    initializeBall();
    if (auto* drop = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(navigation, "//button_drop"))) {
      drop->setBright(false);
      drop->setTouchEnabled(false);
    }
  }
  tutorial->onDrop();
}

void GameScene::pushShoot(engine::Ref*, engine::Widget::TouchEventType) {
  // shoot() fires the ball itself, so the pause must be tested before it. Without a ball it
  // returns false, and the button stays lit and the tutorial is not told.
  if (scenePaused || !ballLauncher->shoot(field.gimmicks)) return;
  if (auto* shoot = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(navigation, "//button_shoot"))) {
    shoot->setBright(false);
    shoot->setTouchEnabled(false);
  }
  tutorial->onShoot();
}

void GameScene::pushMenu(engine::Ref*, engine::Widget::TouchEventType) {
  if (field.playState != kPlayFinished) showPausePopup();
}

void GameScene::pushRetry(engine::Ref*, engine::Widget::TouchEventType) { result->pushRetry(); }

void GameScene::initializeBall() { ballLauncher->initializeBall(getCharacterNode()); }

// The shoot button takes the place of the drop button. It is lit again on each catch because
// pushShoot() dims it, so a ball can pass through several cannons in one play.
void GameScene::activateButtonShoot() {
  CsbUtil::setTargetVisible(navigation, "//button_drop", false);
  if (auto* shoot = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(navigation, "//button_shoot"))) {
    shoot->setVisible(true);
    shoot->setBright(true);
    shoot->setTouchEnabled(true);
  }
}

bool GameScene::onContactBegin(engine::PhysicsContact& contact) {
  // Runs inside the physics step: the outcome is acted on first, and the returned flag then tells
  // the world whether to process the contact.
  const ContactOutcome outcome = contactRules->judge(contact);
  actOnContact(outcome);
  return outcome.process;
}

void GameScene::actOnContact(const ContactOutcome& outcome) {
  switch (outcome.kind) {
    case ContactOutcome::kBallDies:
      killBall(outcome.ball);
      break;
    case ContactOutcome::kEnemyHit:
    case ContactOutcome::kStageWon:
      hitEnemy(outcome.gimmick, outcome.kind == ContactOutcome::kStageWon);
      break;
    case ContactOutcome::kCannonCatch:
      // The cast holds because kCannonCatch arises only for a gimmick whose type is kCannon, and
      // that type is read from the same object.
      catchBall(static_cast<Cannon*>(outcome.gimmick));
      break;
    case ContactOutcome::kPass:
      break;
  }
}

void GameScene::killBall(engine::Node* ball) {
  const float duration = ballLauncher->breakBall(ball);
  // The ball breaks in any case, but the failed popup follows only when finishPlay() accepts this
  // as the end. The popup waits for the particle: a duration of 1.5 opens it 1.5 seconds later.
  if (!finishPlay()) return;
  // Bound to the scene: the popup never comes to a scene that is gone.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(duration), engine::CallFunc::create([this] { showFailedPopup(); })}));
}

void GameScene::hitEnemy(GameObject* enemy, bool lastEnemy) {
  enemy->playDamageAnimation();
  SoundManager::playSE("se_hit");
  // The popup (pictures) and the save wait until the physics step is over, not to stall it.
  if (lastEnemy && finishPlay()) clearPending = true;
}

void GameScene::catchBall(Cannon* cannon) {
  if (ballLauncher->enterCannon(cannon)) activateButtonShoot();
  // The tutorial is told of the contact even when the cannon did not take the ball.
  tutorial->onBallEnteredCannon();
}

// A stage without enemies counts as won, because nothing in the loop can refuse it.
bool GameScene::isGameSuccess() const {
  for (GameObject* gimmick : field.gimmicks) {
    const int type = gimmick->getGameObjectType();
    if ((type == GameObject::kFlying || type == GameObject::kMoving) && !gimmick->isCollided()) return false;
  }
  return true;
}

void GameScene::update(float dt) {
  // The flag is cleared before the popup opens, so one win opens one popup. It comes ahead of the
  // step, which then already runs in the finished state. While the game is paused this method is
  // not called, so a pending win or reward waits for the resume.
  if (clearPending) {
    clearPending = false;
    showSuccessPopup();
  }
  actOnStep(playStep->step(dt));
  if (restingHint) restingHint->update(dt, rollingBall(), field.gimmicks);
  deliverShareReward();
  deliverVideoReward();
}

engine::Node* GameScene::rollingBall() const {
  engine::Node* ball = field.ball();
  engine::PhysicsBody* body = ball ? ball->getPhysicsBody() : nullptr;
  // A ball inside a cannon is out of the physics world, so it does not count as rolling and the
  // hint gets null, as it does before the drop and after the end.
  return field.playState == kPlayReleased && body && body->getWorld() ? ball : nullptr;
}

void GameScene::actOnStep(const StepEvents& events) {
  for (int coinId : events.coinsTaken) {
    if (field.isEventStage) {
      // The event label is counted anew from all flags, so the coin's id is not needed; a normal
      // stage lights the icon of that one coin.
      updateNavigationCoinCount();
    } else {
      showNavigationCoin(coinId);
    }
  }
  if (events.ballFell && finishPlay()) showFailedPopup();
}

void GameScene::deliverShareReward() {
  if (!getHasCallbackShare()) return;
  // The flag is reset before the popup is asked for, so the next frame does not add a second one.
  // The callback is wrapped because the popup may appear after the scene has gone.
  setHasCallbackShare(false);
  addShareIncentive(0, whileAlive([this] { onShareIncentiveShown(); }));
}

void GameScene::deliverVideoReward() {
  if (!model()->getHasCallbackWatchVideoAd()) return;
  model()->setHasCallbackWatchVideoAd(false);
  setGachaButton();
  showVideoAdIncentivePopup();
  // A reward can arrive while either outcome popup is open, or neither. On the one found, the
  // video button is hidden.
  engine::Node* popup = getChildByName(StageResult::kSuccessName);
  if (!popup) popup = getChildByName(StageResult::kFailedName);
  if (popup) hideMovieButton(CsbUtil::findTarget(popup, "//movie"));
  SoundManager::playSE("se_coin_get");
  onVideoIncentiveShown();
}

// --- pause ---

void GameScene::setScenePause(bool pause) {
  scenePaused = pause;
  if (pause) {
    unscheduleUpdate();
  } else {
    scheduleUpdate();
  }
  for (GameObject* gimmick : field.gimmicks) gimmick->setPause(pause);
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
  // Pressing the menu button again finds the open popup by name and does nothing more.
  if (getChildByName(kPauseName)) return;
  setScenePause(true);
  engine::Node* popup = model()->getNodeFromCachedCsbData(kPauseFile);
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  popup->setPosition(visible.width / 2, visible.height / 2);
  // Above the tutorials' dialogs and hands too: nothing of them answers while the game is paused,
  // and on tall screens the cannon tutorial's dialog would lie over the pause buttons.
  addPopup(popup, StageTutorial::kOverlayDepth + 1, kPauseName);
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
  // The model's pause ends at once, but the bodies stay still until the "hide" animation is over,
  // so play does not go on behind the popup. The popup is held weakly because it may be removed
  // before the animation ends.
  CsbUtil::playCsbAnimation(kPauseFile, popup, "hide", false, [this, weakPopup] {
    unlockButton(kButtonResume);
    setScenePause(false);
    if (engine::RefPtr<engine::Node> held = weakPopup.lock()) held->removeFromParent();
  });
}

void GameScene::pushStageSelectFromPause(engine::Ref*, engine::Widget::TouchEventType) {
  lockButton(kButtonStageSelectFromPause, false, false);
  model()->setIsPause(false);
  // The pause is undone before leaving, so the scene hands over with its update, bodies and
  // character running.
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
  // One finger draws at a time; -1 means that none does. Of several fingers landing together the
  // first gets the stroke, and the others stay without effect until it is lifted.
  if (strokeTouchId >= 0) {
    engine::log("GameScene: finger %d ignored while finger %d draws", touches.front()->getId(), strokeTouchId);
    return;
  }
  strokeTouchId = touches.front()->getId();
  lineDrawer->touchBegan(touches.front()->getLocation(), field.playState);
  tutorial->onTouchBegan();
}

void GameScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    if (touch->getId() == strokeTouchId) lineDrawer->touchMoved(touch->getLocation(), field.playState);
  }
}

void GameScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isTouchOfStroke(touches)) return;
  float travel = 0;
  for (engine::Touch* touch : touches) {
    // The straight distance from where the finger landed, not the length of the line: from (10,
    // 10) to (13, 14) it is 5, and a loop back to its start gives about 0. It must be taken before
    // the stroke's id is reset.
    if (touch->getId() == strokeTouchId) travel = touch->getStartLocation().distance(touch->getPreviousLocation());
  }
  strokeTouchId = -1;
  lineDrawer->touchEnded(field.playState);
  if (field.playState == kPlayDrawing) tutorial->onTouchEnded(travel);
}

bool GameScene::canDrawLine(const engine::Vec2& point) const { return LineDrawer::canDrawLine(point, field.playState); }

void GameScene::addDrawLine(const engine::Vec2& from, const engine::Vec2& to) { lineDrawer->addDrawLine(from, to); }

void GameScene::addPhysicsLine() { lineDrawer->addPhysicsLine(); }

// --- the end of the stage ---

void GameScene::showSuccessPopup() {
  // The state is set first because the result reads it through its callback, and because it keeps
  // the pause popup from opening over the outcome.
  field.playState = kPlayFinished;
  engine::log("GameScene::showSuccessPopup");
  result->showSuccessPopup();
}

void GameScene::showFailedPopup() {
  field.playState = kPlayFinished;
  engine::log("GameScene::showFailedPopup");
  result->showFailedPopup();
}

void GameScene::setGachaButton() { result->setGachaButton(); }

void GameScene::onShareIncentiveShown() {
  setGachaButton();
  // The popup must already be a child of the scene, since its close button is bound by looking the
  // popup up by name.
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
    // Areas count from 1 and pages from 0. With the page at 1, a next stage in area 3 gives 3 !=
    // 2, so the page becomes 2; a stage in area 2 changes nothing. Retrying the same stage or
    // playing an event leaves the page alone.
    if (next.type == StageType::kNormal && next.id != field.stageId && area != status.currentStageSelectPage + 1) {
      status.currentStageSelectPage = area - 1;
      model()->setDirty(UserDataType::kUserStatus);
    }
  } else if (const Character* character = equippedCharacter()) {
    // A character with its own music has replaced the main tune, so that is brought back on
    // leaving play. Going on to another stage skips this, and the character's music continues.
    if (!character->bgm.empty()) SoundManager::playBGM("bgm_main");
  }
  // The data is saved only when the scene change is accepted.
  if (replaceSceneWith(type, true)) model()->saveData();
}
