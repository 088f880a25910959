/*
 * Answers yes-or-no and lookup questions about the player's progress from the model that
 * GameManager holds: coins, ads, share bonus, events, characters, areas and versions. Most
 * functions just read that model. The exceptions are the share payout, which also saves, and
 * adding a character, which leaves the save to the caller. Stage rules rest on a fixed block of
 * nine stages per area, so area and stage ids convert by arithmetic. The gacha draw picks an index
 * with a newly seeded generator, and its seed function is the one piece of state kept here.
 */
#include "Manager/GameRules.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <random>
#include <vector>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "Util/GameUtil.h"
#include "Util/NumberText.h"
#include "base/Clock.h"
#include "base/Log.h"

namespace {

constexpr const char* kEventWallColor = "#FFC12B";
constexpr int kStagesPerArea = GameUtil::kStagesPerArea;

GameManager& model() { return *GameManager::getInstance(); }

// Steps 4 and 5 both count as finished. The answer gates interstitial ads and decides which gacha
// list is drawn from.
bool isTutorialFinished() {
  const int step = model().userStatus.tutorialStep;
  return step == 4 || step == 5;
}

// Converts in the device's time zone, so day boundaries fall at local midnight. localtime_r fills
// the local struct instead of the shared buffer that localtime uses.
std::tm localDate(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Cleared stages among first .. first + 8.
int countClearedStages(long long first) {
  const auto& userStages = model().userStages;
  int count = 0;
  for (long long s = first; s < first + kStagesPerArea; ++s) {
    // The loop counts in long long because an extreme area id gives stage numbers outside int.
    // Those cannot be keys of the map, and casting them could hit an unrelated stage.
    if (s < INT_MIN || s > INT_MAX) continue;
    auto found = userStages.find(static_cast<int>(s));
    if (found != userStages.end() && found->second.isClear) ++count;
  }
  return count;
}

// Stage ids start at 1 and run on without gaps: area 1 starts at 1, area 2 at 10, area 3 at 9 * 2
// + 1 = 19. Widening before the multiplication keeps large ids from overflowing.
long long firstStageOfArea(int areaId) {
  return static_cast<long long>(kStagesPerArea) * (static_cast<long long>(areaId) - 1) + 1;
}

uint32_t seedFromSystem() {
  uint32_t seed = 0;
  std::FILE* source = std::fopen("/dev/urandom", "rb");
  const bool ok = source && std::fread(&seed, sizeof seed, 1, source) == 1;
  if (source) std::fclose(source);
  // Covers both a failed open and a short read; in either case seed may not hold four random
  // bytes.
  if (!ok) {
    engine::log("getGachaResult: /dev/urandom is unreadable, seeding from random_device");
    seed = std::random_device{}();
  }
  return seed;
}

// Returned by reference so that setGachaSeedSource can assign through it. The static is built on
// first use and then lives until the program ends.
GameRules::SeedSource& seedSource() {
  static GameRules::SeedSource source = seedFromSystem;
  return source;
}

// Uniform index below n from a fresh generator: mask to the bits of n - 1 and reject.
size_t drawIndex(size_t n) {
  // A single lot needs no randomness, so the seed source is not called. n must not be 0: the mask
  // would be all ones and every k would be rejected, so the loop below would never end.
  if (n == 1) return 0;
  std::mt19937 generator(seedSource()());
  uint32_t mask = static_cast<uint32_t>(n - 1);
  // Copies the top set bit into every lower position. For n = 5, n - 1 is 4 (binary 100) and the
  // mask becomes 7 (111), so values 5, 6 and 7 are drawn again. Rejecting them keeps the odds
  // even, which a plain remainder would not, and more than half of the values pass on average.
  for (int shift = 1; shift < 32; shift <<= 1) mask |= mask >> shift;
  uint32_t k;
  do {
    k = static_cast<uint32_t>(generator()) & mask;
  } while (k >= n);
  return k;
}

// Adjacent dots are merged into one separator, so "1..2" splits into "1" and "2".
std::vector<std::string> versionParts(const std::string& version) {
  std::vector<std::string> parts;
  boost::split(parts, version, boost::is_any_of("."), boost::token_compress_on);
  return parts;
}

// Points into the live user status, so the caller reads the current count. A value outside the
// enum gives nullptr.
const int* interstitialCounter(InterStitialAdType type) {
  const UserStatus& status = model().userStatus;
  switch (type) {
    case InterStitialAdType::kResultToStageSelect:
      return &status.interstitialAdCountResultToStageSelect;
    case InterStitialAdType::kRetry:
      return &status.interstitialAdCountRetry;
    case InterStitialAdType::kCharacterSelectToStageSelect:
      return &status.interstitialAdCountCharacterSelectToStageSelect;
    case InterStitialAdType::kLaunch:
      return &status.interstitialAdCountLaunch;
    case InterStitialAdType::kResultPopup:
      return &status.interstitialAdCountResultPopup;
  }
  return nullptr;
}

// Must cover the same cases as interstitialCounter: canSatisfyInterstitialAdCondition checks only
// the counter for null before it uses this name as a lookup key.
const char* interstitialIntervalName(InterStitialAdType type) {
  switch (type) {
    case InterStitialAdType::kResultToStageSelect:
      return "interstitial_ad_interval_result_to_stage_select";
    case InterStitialAdType::kRetry:
      return "interstitial_ad_interval_retry";
    case InterStitialAdType::kCharacterSelectToStageSelect:
      return "interstitial_ad_interval_character_select_to_stage_select";
    case InterStitialAdType::kLaunch:
      return "interstitial_ad_interval_launch";
    case InterStitialAdType::kResultPopup:
      return "interstitial_ad_interval_result_popup";
  }
  return nullptr;
}

// Seconds from now until the next rewarded video is allowed (0 or less: allowed).
int videoAdWaitSeconds() {
  // The interval is in minutes, hence the 60: an interval of 30 allows the next video 1800 seconds
  // after the last one.
  const GameManager& m = model();
  return GameUtil::getSeconds(static_cast<long>(m.userStatus.lastWatchVideoAdDate) +
                              static_cast<long>(m.gameMaster.videoAdInterval) * 60);
}

}  // namespace

bool GameRules::hasEnoughGachaCoin() { return model().userStatus.coin >= model().gachaCoin; }

bool GameRules::canSatisfyShareBonusCondition() {
  const int lastShareDate = model().userStatus.lastShareDate;
  // Zero stands for a player who has not shared yet.
  if (lastShareDate == 0) return true;
  // Both times become local calendar dates, so the wait is not 24 hours: a share at 23:50 on the
  // 3rd allows another at 00:10 on the 4th.
  const std::tm last = localDate(lastShareDate);
  const std::tm now = localDate(engine::Clock::now());
  // Field by field: a later year, month or day of the month each allows the bonus.
  const bool allowed = now.tm_year - last.tm_year > 0 || now.tm_mon - last.tm_mon > 0 || now.tm_mday - last.tm_mday > 0;
  engine::log("canSatisfyShareBonusCondition: %s", allowed ? "true" : "false");
  return allowed;
}

// Does not check whether the bonus is due; the caller asks canSatisfyShareBonusCondition first.
// The status is marked dirty before saving because UserProgressSaver writes only groups whose flag
// is set.
void GameRules::updateShareUserStatus() {
  GameManager& m = model();
  m.userStatus.lastShareDate = static_cast<int>(engine::Clock::now());
  CoinLedger::change(m.userStatus, m.gameMaster.shareIncentiveCoin, "share");
  m.setDirty(UserDataType::kUserStatus);
  m.saveData();
}

bool GameRules::canSatisfyWatchVideoAdCondition() { return videoAdWaitSeconds() <= 0; }

std::string GameRules::getVideoAdLeftTime() { return GameUtil::getLeftTimeMessage(videoAdWaitSeconds()); }

// An id missing from the event table counts as not running.
bool GameRules::isValidStageEvent(int eventId) {
  const auto& events = model().stageEvents;
  auto found = events.find(eventId);
  return found != events.end() && GameUtil::isValidDate(found->second.startDate, found->second.endDate);
}

std::string GameRules::getEventInterval(int eventId) {
  const auto& events = model().stageEvents;
  auto found = events.find(eventId);
  if (found == events.end()) return "";
  return GameUtil::getLeftTimeMessage(GameUtil::getSeconds(GameUtil::convertDate(found->second.endDate)));
}

void GameRules::addCharacter(int characterId) {
  GameManager& m = model();
  // operator[] creates an entry for a character not seen before. An entry that exists but is not
  // owned is overwritten below, so its old count is dropped and the new one starts at 1.
  UserCharacter& owned = m.userCharacters[characterId];
  if (owned.hasCharacter) {
    ++owned.count;
  } else {
    owned = UserCharacter{characterId, true, 1};
  }
  m.setDirty(UserDataType::kUserCharacter);
}

bool GameRules::hasCharacter(int characterId) {
  const auto& owned = model().userCharacters;
  auto found = owned.find(characterId);
  return found != owned.end() && found->second.hasCharacter;
}

std::string GameRules::getCharacterTitle(int characterId) {
  if (!hasCharacter(characterId)) return "";
  const auto& titles = model().gachaTitles;
  // at() cannot throw here, because hasCharacter has just found the entry.
  const int copies = model().userCharacters.at(characterId).count;
  if (copies < 0) return "";
  // The largest threshold key not above the number of copies.
  auto above = titles.upper_bound(copies);
  // With thresholds 1, 5 and 10 and 7 copies, upper_bound stops at 10 and the entry before it, 5,
  // gives the title. If even the first threshold is above the count, there is no entry to step
  // back to.
  if (above == titles.begin()) return "";
  auto best = std::prev(above);
  return best->first >= 0 ? best->second : "";
}

std::string GameRules::getWallColor() {
  static const char* const kAreaColors[] = {"#C95D25", "#347CFF", "#04B300", "#FF7070",
                                            "#33B0FF", "#8BE53a", "#FB85FF"};
  const CurrentStage stage = model().getCurrentStage();
  // Event stages share one colour and skip the area lookup.
  if (stage.type == StageType::kEvent) return kEventWallColor;
  const auto& areas = model().areas;
  auto area = areas.find(GameUtil::getAreaId(stage.id));
  const int colorType = area == areas.end() ? 0 : area->second.colorType;
  // Colour types count from 1 and the array from 0. An unknown area was given type 0 above, so it
  // ends here with an empty string too.
  if (colorType < 1 || colorType > 7) return "";
  return kAreaColors[colorType - 1];
}

bool GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType type) {
  if (!isTutorialFinished()) return false;
  const int* counter = interstitialCounter(type);
  if (counter == nullptr) return false;
  const auto& parameters = model().parameterNumbers;
  auto parameter = parameters.find(interstitialIntervalName(type));
  const int interval = parameter == parameters.end() ? 0 : NumberText::truncate(parameter->second);
  // A missing parameter also arrives as 0, so it switches the ad off; the check also prevents a
  // division by zero below.
  if (interval == 0) return false;
  // With an interval of 3, counts 0, 3 and 6 allow the ad. This function does not advance the
  // counter.
  return static_cast<long long>(*counter) % interval == 0;
}

int GameRules::getGachaResult() {
  const std::vector<int> lots = isTutorialFinished() ? model().gachaLots : model().tutorialGachaLots;
  // Must come before drawIndex, which cannot handle a size of 0.
  if (lots.empty()) {
    engine::log("getGachaResult: no lots to draw from");
    return 0;
  }
  // The draw is over positions, not ids, so an id listed twice has twice the chance: in the list
  // 3, 3, 8 character 3 comes up two times in three.
  const size_t k = drawIndex(lots.size());
  engine::log("key: %4d, characterId: %2d", static_cast<int>(k), lots[k]);
  return lots[k];
}

void GameRules::setGachaSeedSource(SeedSource source) {
  // Calling an empty std::function throws, so an empty source is replaced by the system one before
  // it is stored.
  seedSource() = source ? std::move(source) : SeedSource(seedFromSystem);
}

bool GameRules::isValidVersion(const std::string& version) {
  const std::vector<std::string> app = versionParts(model().getAppVersion());
  const std::vector<std::string> record = versionParts(version);
  for (size_t i = 0; i < app.size(); ++i) {
    const int r = i < record.size() ? NumberText::toInt(record[i]) : 0;
    const int a = NumberText::toInt(app[i]);
    // The first differing part decides. Against app 2.10.1, record 2.9.5 is accepted because 9 <
    // 10 as numbers, although "9" sorts after "10" as text.
    if (r != a) return r < a;
  }
  return true;
}

bool GameRules::hasInSessionGachaEvent() {
  const std::string& version = model().gachaEvent.androidVersion;
  return !version.empty() && isValidVersion(version);
}

// Counts the area's own stages, so the result is how many more must be cleared in it before the
// next one can open. With 7 required and 4 cleared it is 3.
int GameRules::getRequiredStageClearCount(int areaId) {
  return GameUtil::saturate(static_cast<long long>(model().gameMaster.requiredStageClearCountForNextArea) -
                            countClearedStages(firstStageOfArea(areaId)));
}

// True only for a known area that is not open yet; an area already open gives false. It only tests
// the condition and does not open the area.
bool GameRules::canOpenArea(int areaId) {
  GameManager& m = model();
  if (m.areas.count(areaId) == 0) return false;
  auto opened = m.userAreas.find(areaId);
  if (opened != m.userAreas.end() && opened->second.isOpened) return false;
  // Stepping back one block gives the previous area: for area 2 the first stage is 10 - 9 = 1, so
  // stages 1 to 9 are counted.
  const int cleared = countClearedStages(firstStageOfArea(areaId) - kStagesPerArea);
  return cleared >= m.gameMaster.requiredStageClearCountForNextArea;
}
