#pragma once
#include <string>

namespace masterdata {

// What the game makes of the tile ids and object gids of a stage map.
class TileIds {
 public:
  static constexpr unsigned kCharacterGid = 1027;  // systemLayer: where the character stands
  static constexpr unsigned kEnemyGid = 1032;      // objectLayer: keeps its own "type"
  static constexpr unsigned kFirstCoinTile = 1126;

  // Tile layer: the coin number (1 to 100) of a coin tile, else 0.
  static int coinIdOfTile(unsigned gid);
  // Tile layer: a needle tile.
  static bool isNeedleTile(unsigned gid);
  // objectLayer: the gimmick type a listed gid gives its object ("" for unlisted gids; the
  // enemy gid gives "" too, since such an object keeps its own type).
  static std::string objectTypeOfGid(unsigned gid);
  static bool isListedObjectGid(unsigned gid);
  // The game's factory: which types it builds as enemies that must be hit. Unknown types
  // are built as flying enemies.
  static bool isEnemyType(const std::string& type);
};

}  // namespace masterdata
