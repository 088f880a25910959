#include "Manager/GameManager.h"

#include <picojson.h>

#include "Database/TableDAO.h"
#include "Manager/CoinLedger.h"
#include "Manager/UserProgressLoader.h"
#include "Native/CommonNativeBridge.h"
#include "Manager/UserProgressSaver.h"
#include "Util/JsonUtil.h"
#include "Util/NumberText.h"
#include "base/Clock.h"
#include "base/BoundedJson.h"
#include "base/Log.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

namespace {

constexpr float kDefaultSettingSpeed = 6.0f;
// Our own text: the word table holds none for a failed save.
constexpr const char* kSaveFailedText =
    "データを保存できませんでした。\n端末の空き容量を確認してください。\n閉じるともう一度保存します。";

// Returns a reference to the static pointer, so getInstance and resetInstance change the same
// slot.
GameManager*& instanceSlot() {
  static GameManager* instance = nullptr;
  return instance;
}

// Parses the settings document; false (logged) when it is not valid JSON.
bool parseSettings(const std::string& text, picojson::value* root) {
  const std::string error = engine::BoundedJson::parse(text, root);
  // The parser returns an error text; an empty one means success.
  if (!error.empty()) {
    engine::log("err: %s", error.c_str());
    return false;
  }
  return true;
}

// The result points into `object` and is valid only as long as that lives. It is null for a
// missing key or a value that is not an object.
const picojson::value* member(const picojson::value& object, const char* key) {
  if (!object.is<picojson::object>()) return nullptr;
  const auto& members = object.get<picojson::object>();
  auto found = members.find(key);
  return found == members.end() ? nullptr : &found->second;
}

// The tile map of `id` from `cache`, read from `table` on first use; a missing row caches
// id 0 and an empty document, so it is not asked for again either.
template <typename Record>
std::string cachedTmx(std::map<int, Record>* cache, sqliteDAO* table, int id) {
  auto found = cache->find(id);
  if (found == cache->end()) {
    const DBRow row = table->getDataById(id);
    auto tmx = row.find("tmx");
    auto rowId = row.find("id");
    found = cache
                ->emplace(id, Record{rowId == row.end() ? 0 : NumberText::toInt(rowId->second),
                                     tmx == row.end() ? "" : tmx->second})
                .first;
  }
  return found->second.tmx;
}

}  // namespace

GameManager* GameManager::getInstance() {
  GameManager*& instance = instanceSlot();
  if (instance == nullptr) instance = new GameManager();
  return instance;
}

void GameManager::resetInstance() {
  GameManager*& instance = instanceSlot();
  if (instance != nullptr) instance->release();
  // With the slot cleared, the next getInstance() builds a fresh manager; pointers fetched earlier
  // must not be used any more.
  instance = nullptr;
}

GameManager::~GameManager() = default;

CurrentStage GameManager::getCurrentStage() { return currentStage; }
void GameManager::setCurrentStage(CurrentStage stage) { currentStage = stage; }
GameManager::SceneType GameManager::getPreviousScene() { return previousScene; }
void GameManager::setPreviousScene(SceneType scene) { previousScene = scene; }
std::string GameManager::getAppVersion() { return appVersion; }
void GameManager::setAppVersion(std::string version) { appVersion = std::move(version); }
bool GameManager::getHasFinishedInitialization() { return hasFinishedInitialization; }
void GameManager::setHasFinishedInitialization(bool finished) { hasFinishedInitialization = finished; }
bool GameManager::getHasCallbackWatchVideoAd() { return hasCallbackWatchVideoAd; }
void GameManager::setHasCallbackWatchVideoAd(bool hasCallback) { hasCallbackWatchVideoAd = hasCallback; }

void GameManager::initialize() {
  setAppVersion(NativeExt::CommonNativeBridge::getAppVersion());
  // A failed load is remembered for the rest of the run, since saveData checks this flag.
  progressUnreadable = !UserProgressLoader::load(this);
  for (const char* name : {"chara_select.csb", "gacha_scene.csb", "game_scene.csb", "serial_scene.csb",
                           "stage_select.csb", "title_scene.csb"}) {
    setCachedCsbData(name);
  }
  // Set last, so whoever polls the flag finds progress and layouts already loaded.
  setHasFinishedInitialization(true);
}

void GameManager::saveData() {
  // Defaults loaded in place of a save that could not be read must not replace it.
  if (progressUnreadable) {
    engine::log("saveData: progress was not loaded at launch, nothing is written");
    return;
  }
  if (UserProgressSaver::save(this)) {
    // Another box may have taken the place of ours; a later failure is told again.
    saveFailureShown = false;
  } else {
    tellSaveFailed();
  }
}

// The changed records stay marked, so the next save writes them again; the player learns
// that this one is not stored yet. One box at a time; closing it tries once more, without
// a new box, so that a disk that stays full never traps the player in boxes.
void GameManager::tellSaveFailed() {
  if (saveFailureShown) return;
  saveFailureShown = true;
  NativeExt::CommonNativeBridge::showMsgBox(
      [](int) {
        GameManager* m = GameManager::getInstance();
        m->saveFailureShown = false;
        if (!m->progressUnreadable) UserProgressSaver::save(m);
      },
      kSaveFailedText);
}

void GameManager::setIsPause(bool pause) { isPause = pause; }
bool GameManager::getIsPause() { return isPause; }

// Anything outside 0..5 becomes 5: 3 stays 3, while 6 and -1 both give 5.
int GameManager::getTutorialStep(int n) { return (n >= 0 && n <= 5) ? n : 5; }

bool GameManager::isIOSsubmitVersion() { return false; }
bool GameManager::isIOSHideSCodeVersion() { return false; }

std::string GameManager::getSettingData() { return settingData; }

void GameManager::loadSettingData() {
  const auto& files = engine::FileUtils::getInstance();
  const std::string path = files.getWritablePath() + "setting.json";
  // A missing file leaves the text empty, which makes the getters below use gameMaster's values.
  settingData = files.isFileExist(path) ? files.getStringFromFile(path) : "";
}

float GameManager::getSpeed() {
  if (settingData.empty()) return gameMaster.gameSpeed;
  picojson::value root;
  if (!parseSettings(settingData, &root)) return kDefaultSettingSpeed;
  const picojson::value* speed = member(root, "speed");
  // The speed must be a JSON number; a quoted "6" gives the default.
  if (speed == nullptr || !speed->is<double>()) return kDefaultSettingSpeed;
  return static_cast<float>(speed->get<double>());
}

bool GameManager::isCollisionVisible() {
  if (settingData.empty()) return gameMaster.visibleCollision;
  picojson::value root;
  if (!parseSettings(settingData, &root)) return false;
  const picojson::value* visible = member(root, "visible");
  // The switch is nested, as in {"visible": {"collision": 1}}. Any missing or mistyped level means
  // not visible.
  if (visible == nullptr || !visible->is<picojson::object>()) return false;
  const auto texts = JsonUtil::getJsonMap(visible->get<picojson::object>());
  auto collision = texts.find("collision");
  return collision != texts.end() && NumberText::toInt(collision->second) == 1;
}

std::string GameManager::getCurrentStageTmx() {
  const CurrentStage stage = currentStage;
  // Event and normal stages are numbered separately, so each kind has its own cache and table; one
  // shared cache would mix up equal ids.
  if (stage.type == StageType::kEvent) return cachedTmx(&tiledEvents, TiledEventDAO::getInstance(), stage.id);
  return cachedTmx(&tileds, TiledDAO::getInstance(), stage.id);
}

void GameManager::cacheCsbFile(const std::string& name, const char* caller) {
  const auto& files = engine::FileUtils::getInstance();
  const std::string path = files.fullPathForFilename(name);
  if (path.empty()) {
    engine::log("ASSERT %s: layout file \"%s\" not found (%s:%d)", caller, name.c_str(), __FILE__, __LINE__);
    // Empty bytes are stored for a missing file, so getCachedCsbBytes does not search again and
    // getNodeFromCachedCsbData sees that the layout is unavailable. `caller` serves only the log.
    cachedCsbData[name] = engine::Bytes();
    return;
  }
  cachedCsbData[name] = files.getDataFromFile(path);
}

// Reads the file again even if its bytes are cached, unlike getCachedCsbBytes, which loads on
// first use only.
void GameManager::setCachedCsbData(const std::string& name) {
  cacheCsbFile(name, "setCachedCsbData");
  engine::LayoutReader::getInstance().removeFromCache(name);  // the next build parses the new bytes
}

// The reference leads into the cache, so a later setCachedCsbData for the same name changes what
// it shows.
const engine::Bytes& GameManager::getCachedCsbBytes(const std::string& name) {
  if (cachedCsbData.count(name) == 0) cacheCsbFile(name, "getNodeFromCachedCsbData");
  return cachedCsbData[name];
}

engine::Node* GameManager::getNodeFromCachedCsbData(const std::string& name) {
  engine::LayoutReader& reader = engine::LayoutReader::getInstance();
  // The parsed form is kept by the reader, so each file is read and parsed once per run.
  if (!reader.isCached(name)) {
    const engine::Bytes& bytes = getCachedCsbBytes(name);
    // This text is logged when the bytes are empty, because the parser is then not called and
    // cannot supply an error.
    std::string error = "no such file";
    if (bytes.empty() || !reader.loadFromString(std::string(bytes.begin(), bytes.end()), name, &error)) {
      engine::log("getNodeFromCachedCsbData: layout \"%s\" unavailable (%s); an empty node stands in", name.c_str(),
                  error.c_str());
      // Callers get a real node either way and can add it without a null check, but named children
      // will not be found in it.
      return engine::Node::create();
    }
  }
  return reader.createNode(name);
}

void GameManager::addVideoAdIncentive() {
  userStatus.lastWatchVideoAdDate = static_cast<int>(engine::Clock::now());
  CoinLedger::change(userStatus, gameMaster.videoAdIncentiveCoin, "video");
  setDirty(UserDataType::kUserStatus);
  saveData();
}

// Only raises the flag; no coins are added here.
void GameManager::closeVideoLP() { hasCallbackWatchVideoAd = true; }

bool GameManager::isDirty(UserDataType type) const {
  auto found = userDataUpdateFlags.find(type);
  // A type that was never marked counts as unchanged, and asking adds no entry.
  return found != userDataUpdateFlags.end() && found->second;
}
