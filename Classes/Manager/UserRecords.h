/*
 * Plain records of the player's progress, held by GameManager and changed in place by its callers.
 * The loader fills them from the user tables and the saver writes back the groups marked dirty
 * under their UserDataType. A field survives a restart only if both the loader and the saver
 * handle its column.
 */
#pragma once
#include <map>
#include <string>

#include "Manager/CurrentStage.h"

// The player's progress: one record per row of the user tables.

// One value per user table; the key of the model's dirty flags.
enum class UserDataType {
  // The values must stay contiguous from 0 to 6, because the loader and the saver loop over the
  // integers and cast them.
  kUserArea = 0,
  kUserCharacter = 1,
  kUserReview = 2,
  kUserSCode = 3,
  kUserStage = 4,
  kUserStageEvent = 5,
  kUserStatus = 6,
};

struct UserArea {
  int id = 0;
  bool isOpened = false;
};

struct UserCharacter {
  int id = 0;
  bool hasCharacter = false;
  int count = 0;
};

struct UserReview {
  int id = 0;
  std::string lastReviewVersion;
  bool canShowPopup = false;
  bool hasShownInitialPopup = false;
  bool neverShowPopupAgain = false;
  bool moveToReviewUrl = false;
  bool canGetReviewIncentive = false;
};

struct UserSCode {
  int id = 0;
  bool hasIncentive = false;
};

// Coin number (from 1) -> collected.
using CoinFlags = std::map<int, bool>;

struct UserStage {
  // The field names here and in UserStageEvent must match, since one loader template fills both.
  int stageId = 0;
  bool isClear = false;
  CoinFlags coins;
};

struct UserStageEvent {
  int stageId = 0;
  bool isClear = false;
  CoinFlags coins;
};

struct UserStatus {
  // Not loaded, and saved as 0 whatever it holds.
  int id = 0;
  int coin = 0;
  int characterId = 0;
  // Stored in the table as the text "normal" or "event".
  StageType currentStageSelectType = StageType::kNormal;
  int currentStageSelectPage = 0;
  int lastShareDate = 0;         // Unix seconds, 0 = never
  int lastWatchVideoAdDate = 0;  // Unix seconds, 0 = never
  int tutorialStep = 0;          // 0 to 5
  bool settingBgm = false;
  bool settingNotification = false;
  bool settingSe = false;
  bool foxInitialization = false;
  int versionNumber = 0;
  int interstitialAdCountResultToStageSelect = 0;
  int interstitialAdCountRetry = 0;
  int interstitialAdCountCharacterSelectToStageSelect = 0;
  int interstitialAdCountLaunch = 0;
  int interstitialAdCountResultPopup = 0;
  bool canShowInterstitialAd = false;
  int gachaPlayCount = 0;
  int twitterShareCount = 0;
  int facebookShareCount = 0;
  bool hasInitializedUserCoin = false;
};
