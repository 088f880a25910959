#pragma once
#include <array>
#include <cstdint>
#include <string>

// The facts about gimmicks that the game, the content compiler and the tests share: the kinds
// with their "type" texts, and what the tile ids and object gids of a stage map stand for.
// It depends on nothing but the standard library, so the compiler builds it in as it is.
struct GimmickCatalog {
  // A gimmick's kind (GameObject::getGameObjectType()).
  enum GameObjectType : int {
    kNone = 0,
    kBlackHole = 1,
    kCannon = 2,
    kCoin = 3,
    kFlying = 4,
    kGear = 5,
    kMoving = 6,
    kMovingNeedle = 7,
    kMovingRectangle = 8,
    kNeedle = 9,
    kPendulum = 10,
    kWind = 11,
  };
  struct KindEntry {
    GameObjectType kind;
    const char* type;  // the map object's "type"
  };
  // Every kind, in kind order.
  static const std::array<KindEntry, 11> kKinds;
  // The kind a "type" text names; kNone for texts that name none (built as flying enemies).
  static GameObjectType kindOfType(const std::string& type);
  // Built as an enemy the ball must hit: flying and moving enemies, and every type the factory
  // does not know.
  static bool isEnemyType(const std::string& type);

  // Stage maps. systemLayer: where the character stands; objectLayer: an enemy that keeps its
  // own "type"; tileLayer: the first of the coin tiles.
  static constexpr uint32_t kCharacterGid = 1027;
  static constexpr uint32_t kEnemyGid = 1032;
  static constexpr uint32_t kFirstCoinTile = 1126;
  // Coin tiles are 1126 + 40 r + 2 c for r, c in 0..9: the coin number 10 r + c + 1, else 0.
  static int coinIdOfTile(uint32_t gid);
  // A needle tile's direction (0 to 3), or -1 for other tiles.
  static int needleDirectionOfTile(uint32_t gid);
  // The "type" an objectLayer gid gives its object: "" for unlisted gids and for the enemy
  // gid, whose objects keep their own type.
  static std::string typeOfObjectGid(uint32_t gid);
  static bool isListedObjectGid(uint32_t gid);

  // The gids of the kinds whose picture says their direction or size, by direction (0 to 3)
  // or by gear size (5, 7, 9 tiles).
  static constexpr std::array<int, 4> kMovingNeedleGids = {517, 578, 522, 580};
  static constexpr std::array<int, 4> kWindGids = {53, 15, 59, 10};
  static constexpr std::array<int, 3> kGearGids = {262, 270, 280};
  static constexpr int kBlackHoleGid = 5;
  static constexpr int kCannonGid = 284;
  static constexpr int kPendulumGid = 411;
  static constexpr std::array<uint32_t, 4> kNeedleTiles = {194, 200, 196, 198};  // by direction
};
