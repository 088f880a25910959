/*
 * Turns a generation number into a full set of user progress, and a model's progress into text
 * that can be compared. apply computes its values from g alone or uses constants, so two processes
 * given the same g build the same progress. The crash test reads g back from the loaded coin,
 * applies it to a fresh model and compares the two describe texts, so a value varied in apply is
 * checked only if describe prints it.
 */
#include "SaveGeneration.h"

#include <sstream>

#include "Manager/GameManager.h"

namespace save_generation {
namespace {

constexpr int kStages = 60;
constexpr int kEventStages = 5;
// The coin text of an event stage is saved to the length of its master count, so apply fills
// stageEvents with this number as well.
constexpr int kEventStageCoins = 4;

bool bit(int value, int n) { return ((value >> n) & 1) != 0; }

// Coins count from 1 and bits from 0: pattern 6 with three coins gives coin 1 false, coins 2 and 3
// true.
CoinFlags coinsOf(int pattern, int count) {
  CoinFlags coins;
  for (int n = 1; n <= count; ++n) coins[n] = bit(pattern, n - 1);
  return coins;
}

void describeCoins(std::ostringstream& out, const CoinFlags& coins) {
  for (const auto& coin : coins) out << ' ' << coin.first << '=' << coin.second;
}

}  // namespace

void apply(GameManager* m, int g) {
  for (int id = 1; id <= 3; ++id) m->userAreas[id] = UserArea{id, id == 1 || bit(g, id)};
  for (int id = 1; id <= 5; ++id) m->userCharacters[id] = UserCharacter{id, true, g + id};
  m->userReview = UserReview{1, "1." + std::to_string(g), bit(g, 0), bit(g, 1), bit(g, 2), bit(g, 3), bit(g, 4)};
  for (int id = 1; id <= 3; ++id) m->userSCodes[id] = UserSCode{id, bit(g, id)};
  for (int id = 1; id <= kStages; ++id) m->userStages[id] = UserStage{id, bit(g + id, 0), coinsOf(g + id, 3)};
  for (int id = 1; id <= kEventStages; ++id) {
    m->stageEvents[id] = StageEvent{id, "event", kEventStageCoins, "", "", "", ""};
    m->userStageEvents[id] = UserStageEvent{id, bit(g, id), coinsOf(g * id, kEventStageCoins)};
  }
  UserStatus& s = m->userStatus;
  // Must be g itself, because the crash test takes the generation from this field.
  s.coin = g;
  s.characterId = 1 + g % 5;
  s.currentStageSelectType = bit(g, 0) ? StageType::kEvent : StageType::kNormal;
  s.lastShareDate = 1700000000 + g;
  // Stays within 0 to 5, since a step such as 9 loads as 5 and would make the texts differ.
  s.tutorialStep = g % 6;
  s.gachaPlayCount = g * 2;
  s.facebookShareCount = g * 3;
  s.hasInitializedUserCoin = true;
  for (int type = 0; type <= 6; ++type) m->setDirty(static_cast<UserDataType>(type));
}

std::string describe(GameManager* m) {
  std::ostringstream out;
  for (const auto& a : m->userAreas)
    out << "area " << a.first << ' ' << a.second.id << ' ' << a.second.isOpened << '\n';
  for (const auto& c : m->userCharacters) {
    out << "character " << c.first << ' ' << c.second.hasCharacter << ' ' << c.second.count << '\n';
  }
  const UserReview& r = m->userReview;
  out << "review " << r.id << ' ' << r.lastReviewVersion << ' ' << r.canShowPopup << r.hasShownInitialPopup
      << r.neverShowPopupAgain << r.moveToReviewUrl << r.canGetReviewIncentive << '\n';
  for (const auto& c : m->userSCodes) out << "keyword " << c.first << ' ' << c.second.hasIncentive << '\n';
  for (const auto& s : m->userStages) {
    out << "stage " << s.first << ' ' << s.second.isClear;
    describeCoins(out, s.second.coins);
    out << '\n';
  }
  for (const auto& s : m->userStageEvents) {
    out << "event " << s.first << ' ' << s.second.isClear;
    describeCoins(out, s.second.coins);
    out << '\n';
  }
  const UserStatus& s = m->userStatus;
  out << "status " << s.coin << ' ' << s.characterId << ' ' << static_cast<int>(s.currentStageSelectType) << ' '
      << s.lastShareDate << ' ' << s.tutorialStep << ' ' << s.gachaPlayCount << ' ' << s.facebookShareCount << ' '
      << s.hasInitializedUserCoin << '\n';
  return out.str();
}

}  // namespace save_generation
