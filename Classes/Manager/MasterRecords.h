/*
 * Plain value structs for one row of master data each. GameManager keeps the ones that have an id
 * in maps with an int key, and holds GameMaster, GachaEvent and VersionMaster as single values.
 * Numbers and flags start at zero or false, so a record that was never filled still has defined
 * contents. The progress saver reads StageEvent when it writes the player's event stages.
 */
#pragma once
#include <string>

// Master records: read-only game data, filled once per start from the master tables.
// Field names follow the table columns.

struct GameMaster {
  int requiredStageClearCountForNextArea = 0;
  float drawingLineWidth = 0;
  float drawingLineDensity = 0;
  float drawingLineRestitution = 0;
  float drawingLineFriction = 0;
  bool visibleCollision = false;
  bool visibleWindArea = false;
  bool visibleMovingTriggerArea = false;
  float gameSpeed = 0;
  float edgeLineWidth = 0;
  int shareIncentiveCoin = 0;
  std::string shareTextSuccess;
  std::string shareTextFailed;
  std::string shareTextGacha;
  std::string shareTextCharacterSelect;
  // The last-watched time in UserStatus is in seconds, so comparing the two needs a factor of 60.
  int videoAdInterval = 0;  // minutes
  int videoAdIncentiveCoin = 0;
  int reviewIncentiveCoin = 0;
};

struct Area {
  int id = 0;
  int incentiveCoin = 0;
  int colorType = 0;
};

struct Character {
  int id = 0;
  std::string name;
  std::string description;
  std::string iOSVersion;
  std::string androidVersion;
  int rarity = 0;  // 0 normal, 1 rare
  std::string bgm;
  bool effect = false;
  int displayOrder = 0;
  bool hideCharacterSelect = false;
};

struct GachaEvent {
  std::string title;
  std::string name;
  std::string description;
  int characterId = 0;
  std::string iOSVersion;
  std::string androidVersion;
};

struct LocalPush {
  int id = 0;
  int seconds = 0;
  std::string text;
};

struct SCode {
  int id = 0;
  std::string keyword;
  int incentiveType = 0;    // 0 character gift, 1 coin gift
  int incentiveDetail = 0;  // character id or coins
  std::string startDate;
  std::string endDate;
  std::string iOSVersion;
  std::string androidVersion;
};

struct Stage {
  int id = 0;
};

struct StageEvent {
  int id = 0;
  std::string name;
  // The saver passes this count to CoinText::format for the stage's saved coin text, after cutting
  // it to at most 1024.
  int coin = 0;  // coins placed in the stage
  std::string startDate;
  std::string endDate;
  std::string iOSVersion;
  std::string androidVersion;
};

struct Tiled {
  int id = 0;
  std::string tmx;  // the tile-map document
};

struct TiledEvent {
  int id = 0;
  std::string tmx;
};

struct VersionMaster {
  int versionNumber = 0;
  bool everyTimeUpdate = false;
  std::string iOSsubmitVersion;
  std::string iOSHideSCodeVersion;
};
