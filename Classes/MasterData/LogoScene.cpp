/*
 * Drives the start of the app as a chain of HTTP callbacks. init() requests the version document,
 * and its handler either stores that document or requests the game-master document. Both routes
 * meet in goOn(), which fills the model from the tables and leaves for the title. versionDocument_
 * is filled by the first response and read again while the second is imported, so the master
 * handler relies on the version handler having run. lastImport_ carries the result of a write to
 * carryOnAfter(), which chooses between going on and a message box.
 */
#include "MasterData/LogoScene.h"

#include <cstdlib>
#include <string>

#include "BuildSettings.h"
#include "Database/DatabaseSession.h"
#include "Database/sqliteDAO.h"
#include "Manager/GameManager.h"
#include "MasterData/ApiCenter.h"
#include "MasterData/FileHost.h"
#include "MasterData/MasterDataLoader.h"
#include "MasterData/MasterDataStale.h"
#include "MasterData/MasterDataSync.h"
#include "MasterData/ParseCenter.h"
#include "Native/CommonNativeBridge.h"
#include "Native/FoxPlugin.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "SceneBase/ScreenShape.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "base/Log.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"
#include "scene/Director.h"

namespace {
// Seconds to wait before the title while userStatus.foxInitialization is still false; once it is
// set, moveNextScene() moves at once.
constexpr float kFirstStartDelay = 1.0f;

// Copies by range and not as a C string, so zero bytes inside the scrambled document survive. A
// response without data gives an empty string.
std::string bodyOf(engine::HttpResponse* response) {
  const auto* data = response->getResponseData();
  return data ? std::string(data->begin(), data->end()) : std::string();
}
}  // namespace

const char* LogoScene::networkErrorMessage() { return "通信に失敗しました。\n通信環境の良い所でOKを押してください。"; }

const char* LogoScene::storageErrorMessage() {
  return "データを保存できませんでした。\n空き容量を確認してOKを押してください。";
}

engine::Scene* LogoScene::createScene() { return createSceneOf<LogoScene>(); }

LogoScene::LogoScene() = default;

bool LogoScene::init() {
  // A plain scene: the logo has no banner strip, buttons or popups.
  if (!engine::Scene::init()) return false;
  // Installed before the first request, so a master table that fails to read later in this start,
  // in goOn() for instance, already marks the stored data stale.
  MasterDataStale::watchReads();
  engine::Node* background = GameManager::getInstance()->getNodeFromCachedCsbData("loading.csb");
  background->setPosition(0, 0);
  addChild(background, 0, "background");
  if (ScreenShape::isShort()) CsbUtil::updateTargetPositionYBy(this, "background", -ScreenShape::shortfall());
  CsbUtil::playCsbAnimation("loading.csb", background, "", true, nullptr);
  request(kVersionPath, kVersionTag, &LogoScene::onCompleteRequestVersion);
  updateBGMVolume();
  updateSEVolume();
  return true;
}

// Both downloads go through here. The base URL ends in "/", so path must not begin with one.
void LogoScene::request(const std::string& path, const char* tag,
                        void (LogoScene::*handler)(engine::HttpClient*, engine::HttpResponse*)) {
  // A response that arrives after this scene was replaced is dropped.
  auto callback = whileAlive<engine::HttpClient*, engine::HttpResponse*>(
      [this, handler](engine::HttpClient* client, engine::HttpResponse* response) {
        (this->*handler)(client, response);
      });
  ApiCenter::getInstance()->getData(FileHost::getBaseUrl() + path, engine::HttpRequest::Type::kGet, this, tag,
                                    callback);
}

void LogoScene::showNetworkError() {
  NativeExt::CommonNativeBridge::showMsgBox(whileAlive<int>([this](int) { moveScene(kSceneLogo); }),
                                            networkErrorMessage());
}

void LogoScene::onCompleteRequestVersion(engine::HttpClient* client, engine::HttpResponse* response) {
  DatabaseSession session(sqliteDAO::defaultDBPath());  // check, write and read: one connection
  if (!response || !response->isSucceed()) {
    engine::log("getData version master is failed");
    showNetworkError();
    return;
  }
  // A document that does not parse, or has no version row, is as good as no answer: the
  // decision below needs the server's version.
  if (!onParse(response, 1) || !readVersionMaster()) {
    engine::log("LogoScene: the version document gave no version; treated as a failed request");
    showNetworkError();
    return;
  }
  GameManager* model = GameManager::getInstance();
  // With 12 stored, a served 13 downloads, while a served 12 or 11 does so only when
  // everyTimeUpdate is set. MasterDataStale::mark() puts the stored number back to 0, so after it
  // a served number of 1 or more downloads.
  if (model->userStatus.versionNumber < model->versionMaster.versionNumber || model->versionMaster.everyTimeUpdate) {
    engine::log("LogoScene: stored version %d, served %d%s: downloading the game-master document",
                model->userStatus.versionNumber, model->versionMaster.versionNumber,
                model->versionMaster.everyTimeUpdate ? " (every time)" : "");
    reloadMasterData();  // the version table commits with the master's tables
    return;
  }
  // No download is due, but other columns of the version document may differ under the same
  // number, so its table is still compared and written if needed.
  lastImport_ = MasterDataSync::storeVersion(versionDocument_);
  if (!lastImport_) {
    carryOnAfter(lastImport_);
    return;
  }
  goOn();
}

// Fills the model's versionMaster, which the version comparison and importGameMaster() read
// afterwards, so it has to succeed before either runs.
bool LogoScene::readVersionMaster() {
  return MasterDataSync::readVersion(versionDocument_, &GameManager::getInstance()->versionMaster);
}

void LogoScene::reloadMasterData() { request(kGameMasterPath, kMasterTag, &LogoScene::onCompleteRequestMaster); }

void LogoScene::onCompleteRequestMaster(engine::HttpClient* client, engine::HttpResponse* response) {
  DatabaseSession session(sqliteDAO::defaultDBPath());
  if (!response || !response->isSucceed()) {
    engine::log("getData master is failed");
    showNetworkError();
    return;
  }
  // The stored version advances in the import's own transaction: a refused document is
  // tried again at the next start instead of leaving stale tables until the version rises.
  if (!onParse(response, 0)) {
    // onParse() has just put the import's result into lastImport_; its kind decides which message
    // the player sees.
    carryOnAfter(lastImport_);
    return;
  }
  GameManager* model = GameManager::getInstance();
  // The import wrote the new number to the database only. The model has to follow, or a later save
  // of the user status could put the old number back and cause another download.
  model->userStatus.versionNumber = model->versionMaster.versionNumber;
  model->setDirty(UserDataType::kUserStatus);
  goOn();
}

// Three of the four cases open a box. Only a refused document with usable stored data goes on
// silently.
void LogoScene::carryOnAfter(const ImportResult& result) {
  const bool storage = result.kind == ImportResult::Kind::kStorageFailed;
  const bool usable = MasterDataSync::hasUsableData();
  engine::log("LogoScene: %s (%s); %s", storage ? "the master data could not be stored" : "the master data is refused",
              result.reason.c_str(),
              usable ? "going on with the stored master data, the stored version stays" : "no usable master data yet");
  if (!storage) {
    if (usable) {
      goOn();
    } else {
      showNetworkError();
    }
    return;
  }
  // usable is captured by value, so OK acts on the check made before the box opened and the tables
  // are not counted again.
  NativeExt::CommonNativeBridge::showMsgBox(whileAlive<int>([this, usable](int) {
                                              if (usable) {
                                                goOn();
                                              } else {
                                                moveScene(kSceneLogo);
                                              }
                                            }),
                                            storageErrorMessage());
}

void LogoScene::goOn() {
  // goOn() is also called from the storage box's callback, so it opens a session of its own and
  // does not count on a response handler's.
  DatabaseSession session(sqliteDAO::defaultDBPath());
  initData();
  // The title's picture from the master data just read decodes while the title is built.
  prepareSceneOfType(kSceneTitle, 0);
  moveNextScene();
}

// Any kind other than 1 is imported as the game master. Kind 1 leaves lastImport_ untouched, which
// is why the version handler does not read it after a failed parse.
bool LogoScene::onParse(engine::HttpResponse* response, int kind) {
  if (kind == 1) return versionDocument_.dataParse(bodyOf(response));
  GameManager* model = GameManager::getInstance();
  lastImport_ =
      MasterDataSync::importGameMaster(bodyOf(response), versionDocument_, model->versionMaster.versionNumber);
  return static_cast<bool>(lastImport_);
}

void LogoScene::initData() { MasterDataLoader::initData(); }

void LogoScene::moveNextScene() {
  NativeExt::FoxPlugin::sendConversion(build_settings::kFoxConversionUrl);
  NativeExt::FoxPlugin::sendStartSession();
  if (GameManager::getInstance()->userStatus.foxInitialization) {
    moveScene(kSceneTitle);
    return;
  }
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kFirstStartDelay), engine::CallFunc::create([this] { moveScene(kSceneTitle); })}));
}

void LogoScene::onMoveScene(kSceneType type) {
  if (type == kSceneLogo) {
    replaceSceneWith(kSceneLogo, false);
    return;
  }
  // Requests for scenes other than the logo and the title are ignored.
  if (type != kSceneTitle) return;
  GameManager* model = GameManager::getInstance();
  model->setPreviousScene(kSceneLogo);
  const auto parameter = model->parameterNumbers.find("interstitial_ad_title_condition_area");
  // Named numbers are stored as decimals, so 3.0 becomes area 3. A missing parameter means area 0,
  // and an area the model does not hold leaves the launch count as it is.
  const int areaId = parameter == model->parameterNumbers.end() ? 0 : static_cast<int>(parameter->second);
  const auto area = model->userAreas.find(areaId);
  if (area != model->userAreas.end() && area->second.isOpened) {
    // Raised before the condition is checked, so a rule that reads the counter sees this launch
    // included.
    ++model->userStatus.interstitialAdCountLaunch;
    if (GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kLaunch)) {
      model->userStatus.canShowInterstitialAd = true;
    }
    model->setDirty(UserDataType::kUserStatus);
  }
  // Outside the if on purpose: the new version number and the starting coins may have marked the
  // user status dirty earlier in this start, whether or not a launch was counted.
  model->saveData();
  replaceSceneWith(kSceneTitle, false);
}
