#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The moments at which an interstitial ad may be shown; each has its own counter in the user
// status and its own interval parameter.
enum class InterStitialAdType {
  kResultToStageSelect = 0,
  kRetry = 1,
  kCharacterSelectToStageSelect = 2,
  kLaunch = 3,
  kResultPopup = 4,
};

// The game's rules over the model held by GameManager. Stateless; times are Unix seconds and
// "now" is engine::Clock::now().
class GameRules {
 public:
  static bool hasEnoughGachaCoin();

  // One share bonus per calendar day.
  static bool canSatisfyShareBonusCondition();
  // Pays the share bonus and saves.
  static void updateShareUserStatus();
  static bool canSatisfyWatchVideoAdCondition();
  static std::string getVideoAdLeftTime();
  static bool isValidStageEvent(int eventId);
  static std::string getEventInterval(int eventId);

  // One more copy of a character; marks the user characters dirty, does not save.
  static void addCharacter(int characterId);
  static bool hasCharacter(int characterId);
  // The title of the largest copy threshold not above the copies owned; "" when none.
  static std::string getCharacterTitle(int characterId);
  static std::string getWallColor();
  static bool canSatisfyInterstitialAdCondition(InterStitialAdType type);

  // One gacha draw: a uniformly chosen lot of the normal or the tutorial list. Changes nothing
  // in the model. Returns 0 (no character) when the list is empty.
  static int getGachaResult();
  // Where draws take their seed; /dev/urandom unless replaced. An empty function restores it.
  using SeedSource = std::function<uint32_t()>;
  static void setGachaSeedSource(SeedSource source);

  // `version` is not newer than the app version; parts compare numerically, a missing part
  // counts as 0.
  static bool isValidVersion(const std::string& version);
  static bool hasInSessionGachaEvent();
  static int getRequiredStageClearCount(int areaId);
  static bool canOpenArea(int areaId);
};
