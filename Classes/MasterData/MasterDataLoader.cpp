/*
 * Copies the master tables into the GameManager model, one function per table or small group, with
 * cells read through RowReader. Most rows land in maps keyed by id, name or count, so a later row
 * with the same key replaces an earlier one. The last two steps derive data from what was loaded
 * before them: the gacha lists look up characters, and the starting coins use gachaCoin. The maps
 * are overwritten in place but the gacha lists are appended to, so a second run on the same model
 * would add the lots again.
 */
#include "MasterData/MasterDataLoader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Database/GameData.h"
#include "Database/TableDAO.h"
#include "Manager/GameManager.h"
#include "Manager/GameRules.h"
#include "Util/NumberText.h"
#include "Util/RowReader.h"
#include "base/Log.h"

namespace {

// These four wrappers only shorten the calls; how a missing or malformed cell reads is settled in
// RowReader.
const std::string& textOf(const DBRow& row, const char* column) { return RowReader::text(row, column); }
int intOf(const DBRow& row, const char* column) { return RowReader::number(row, column); }
float floatOf(const DBRow& row, const char* column) { return RowReader::decimal(row, column); }
bool flagOf(const DBRow& row, const char* column) { return RowReader::flag(row, column); }

void loadGameMaster(GameManager* m) {
  const DBRows rows = GameMasterDAO::getInstance()->getAllData();
  // Without a row the model keeps the settings it already has.
  if (rows.empty()) return;
  // r refers into rows, so rows has to stay a named local until the last field is copied.
  const DBRow& r = rows.front();
  GameMaster& g = m->gameMaster;
  g.requiredStageClearCountForNextArea = intOf(r, "requiredStageClearCountForNextArea");
  g.drawingLineWidth = floatOf(r, "drawingLineWidth");
  g.drawingLineDensity = floatOf(r, "drawingLineDensity");
  g.drawingLineRestitution = floatOf(r, "drawingLineRestitution");
  g.drawingLineFriction = floatOf(r, "drawingLineFriction");
  g.visibleCollision = flagOf(r, "visibleCollision");
  g.visibleWindArea = flagOf(r, "visibleWindArea");
  g.visibleMovingTriggerArea = flagOf(r, "visibleMovingTriggerArea");
  g.gameSpeed = floatOf(r, "gameSpeed");
  g.edgeLineWidth = floatOf(r, "edgeLineWidth");
  g.shareIncentiveCoin = intOf(r, "shareIncentiveCoin");
  g.shareTextSuccess = textOf(r, "shareTextSuccess");
  g.shareTextFailed = textOf(r, "shareTextFailed");
  g.shareTextGacha = textOf(r, "shareTextGacha");
  g.shareTextCharacterSelect = textOf(r, "shareTextCharacterSelect");
  g.videoAdInterval = intOf(r, "videoAdInterval");
  g.videoAdIncentiveCoin = intOf(r, "videoAdIncentiveCoin");
  g.reviewIncentiveCoin = intOf(r, "reviewIncentiveCoin");
}

void loadAreas(GameManager* m) {
  for (const DBRow& r : AreaDAO::getInstance()->getAllData()) {
    // Filled by position: the three values must follow the member order of Area. They are all
    // ints, so a swap would still compile.
    const Area area{intOf(r, "id"), intOf(r, "incentiveCoin"), intOf(r, "colorType")};
    m->areas[area.id] = area;
  }
}

// The three tables of which only the first row counts; an empty table changes nothing.
void loadFirstRows(GameManager* m) {
  const DBRows banners = BannerImageDAO::getInstance()->getAllData();
  if (!banners.empty()) m->bannerImage = textOf(banners.front(), "image");
  const DBRows prices = GachaDAO::getInstance()->getAllData();
  // grantStartingCoins() later adds this same number to a fresh install's coins. With an empty
  // table it keeps its earlier value.
  if (!prices.empty()) m->gachaCoin = intOf(prices.front(), "coin");
  const DBRows events = GachaEventDAO::getInstance()->getAllData();
  if (!events.empty()) {
    const DBRow& r = events.front();
    // Also filled by position, and five of the six members are texts, so the compiler would not
    // notice two of them exchanged.
    m->gachaEvent = GachaEvent{textOf(r, "title"),      textOf(r, "name"),       textOf(r, "description"),
                               intOf(r, "characterId"), textOf(r, "iOSVersion"), textOf(r, "androidVersion")};
  }
}

void loadGachaTitles(GameManager* m) {
  for (const DBRow& r : GachaTitleDAO::getInstance()->getAllData())
    m->gachaTitles[intOf(r, "count")] = textOf(r, "title");
}

void loadCharacters(GameManager* m) {
  for (const DBRow& r : CharacterDAO::getInstance()->getAllData()) {
    Character c;
    c.id = intOf(r, "id");
    c.name = textOf(r, "name");
    c.description = textOf(r, "description");
    c.iOSVersion = textOf(r, "iOSVersion");
    c.androidVersion = textOf(r, "androidVersion");
    // Anything but "rare" reads as normal.
    c.rarity = textOf(r, "rarity") == "rare" ? 1 : 0;
    c.bgm = textOf(r, "bgm");
    c.effect = flagOf(r, "effect");
    c.displayOrder = intOf(r, "displayOrder");
    c.hideCharacterSelect = flagOf(r, "hideCharacterSelect");
    // buildGachaLots() finds the character under this id to read its androidVersion.
    m->characters[c.id] = c;
  }
}

void loadLocalPushes(GameManager* m) {
  for (const DBRow& r : LocalPushDAO::getInstance()->getAllData()) {
    const LocalPush push{intOf(r, "id"), intOf(r, "seconds"), textOf(r, "text")};
    m->localPushes[push.id] = push;
  }
}

// Each number passes through a float, which holds whole numbers exactly only up to 16,777,216.
// That matters for parameters used as ids, such as the area id LogoScene::onMoveScene() casts back
// to int.
void loadParameters(GameManager* m) {
  for (const DBRow& r : ParameterNumberDAO::getInstance()->getAllData()) {
    m->parameterNumbers[textOf(r, "name")] = floatOf(r, "number");
  }
}

void loadWords(GameManager* m) {
  for (const DBRow& r : WordDAO::getInstance()->getAllData()) m->words[textOf(r, "name")] = textOf(r, "value");
}

void loadSCodes(GameManager* m) {
  for (const DBRow& r : SCodeDAO::getInstance()->getAllData()) {
    // Filled in member order. An incentiveType of "character" becomes 0 and any other text, an
    // empty one included, becomes 1.
    const SCode code{intOf(r, "id"),
                     textOf(r, "keyword"),
                     textOf(r, "incentiveType") == "character" ? 0 : 1,
                     intOf(r, "incentiveDetail"),
                     textOf(r, "startDate"),
                     textOf(r, "endDate"),
                     textOf(r, "iOSVersion"),
                     textOf(r, "androidVersion")};
    m->sCodes[code.id] = code;
  }
}

void loadStages(GameManager* m) {
  for (const DBRow& r : StageDAO::getInstance()->getAllData()) {
    // Only the id is taken from a stage row; the events below go into a map of their own, keyed by
    // the event's id.
    const Stage stage{intOf(r, "id")};
    m->stages[stage.id] = stage;
  }
  for (const DBRow& r : StageEventDAO::getInstance()->getAllData()) {
    const StageEvent event{
        intOf(r, "id"),       textOf(r, "name"),       intOf(r, "coin"),           textOf(r, "startDate"),
        textOf(r, "endDate"), textOf(r, "iOSVersion"), textOf(r, "androidVersion")};
    m->stageEvents[event.id] = event;
  }
}

// Appends `count` lots of one character, unless the list would outgrow its bound.
void addLots(std::vector<int>& lots, int characterId, int count, const char* list) {
  // Besides skipping zero weights, this keeps a negative count from the cast to size_t below,
  // where -1 would turn into an enormous length.
  if (count <= 0) return;
  // Added as long long, so a count near INT_MAX cannot overflow the sum. The bound is 1,048,576:
  // with 1,048,000 entries present, 576 more still fit, while 577 are left out as a whole and not
  // cut down. A smaller lot from a later row can still be added.
  if (static_cast<long long>(lots.size()) + count > MasterDataLoader::kMaxGachaLots) {
    engine::log("initData: %d %s lots of character %d left out: the list would exceed %lld", count, list, characterId,
                MasterDataLoader::kMaxGachaLots);
    return;
  }
  lots.insert(lots.end(), static_cast<size_t>(count), characterId);
}

// Each lot is one entry, so a uniform pick is a weighted draw; characters this app version
// does not offer get none.
void buildGachaLots(GameManager* m) {
  // Weights of 3 for character 7 and 1 for character 9 give the list 7, 7, 7, 9, so 7 is drawn
  // three times out of four. Two rows for the same character add up.
  for (const DBRow& r : GachaProbabilityDAO::getInstance()->getAllData()) {
    const int characterId = intOf(r, "characterId");
    // find() and not operator[], which would insert an empty character for an unknown id. Such a
    // row is checked with an empty version text.
    auto found = m->characters.find(characterId);
    const std::string version = found == m->characters.end() ? "" : found->second.androidVersion;
    if (!GameRules::isValidVersion(version)) continue;
    // The two lists are filled and bounded separately, so a row may add to one and not the other.
    addLots(m->gachaLots, characterId, intOf(r, "probability"), "normal");
    addLots(m->tutorialGachaLots, characterId, intOf(r, "tutorialProbability"), "tutorial");
  }
}

void grantStartingCoins(GameManager* m) {
  if (m->userStatus.hasInitializedUserCoin) return;
  // Set even when gachaCoin is 0, so the grant happens once whatever the amount.
  m->userStatus.hasInitializedUserCoin = true;
  // Summed in long long and then clamped to the int range: 2,147,483,600 coins plus 100 end at
  // 2,147,483,647 instead of overflowing.
  const long long coins = static_cast<long long>(m->userStatus.coin) + m->gachaCoin;
  m->userStatus.coin = static_cast<int>(std::min<long long>(std::max<long long>(coins, INT_MIN), INT_MAX));
  // Only marks the status; LogoScene::onMoveScene() calls saveData() before the title opens.
  m->setDirty(UserDataType::kUserStatus);
}

}  // namespace

void MasterDataLoader::initData() { initData(GameManager::getInstance()); }

void MasterDataLoader::initData(GameManager* model) {
  // Done ahead of the first table read. Without a GameData instance the loading still goes on.
  if (GameData* data = GameData::getInstance()) {
    data->setReady(true);
    data->init();
  }
  loadGameMaster(model);
  loadAreas(model);
  loadFirstRows(model);
  loadGachaTitles(model);
  loadCharacters(model);
  loadLocalPushes(model);
  loadParameters(model);
  loadSCodes(model);
  loadStages(model);
  loadWords(model);
  // Has to follow loadCharacters(), whose map supplies the versions; the grant after it has to
  // follow loadFirstRows(), which sets gachaCoin.
  buildGachaLots(model);
  grantStartingCoins(model);
}
