/*
 * Checks the id rules of GimmickCatalog on tables of single numbers: which tiles are coins or
 * needles, which kind an object id names, and which types count as enemies. The functions are
 * static and need no map or scene.
 */
#include <gtest/gtest.h>

#include "Game/Gimmick/GimmickCatalog.h"

namespace {

TEST(GimmickCatalogTest, TileIdsGiveCoinsAndNeedles) {
  const struct {
    uint32_t gid;
    // "None" is 0 for a coin but -1 for a needle, because 0 is a real direction, that of tile 194.
    int coinId, needleDirection;
  } cases[] = {
      {1126, 1, -1},
      {1128, 2, -1},
      {1144, 10, -1},
      {1146, 0, -1},  // the 11th column is no coin
      {1127, 0, -1},
      {1166, 11, -1},
      {1126 + 9 * 40 + 18, 100, -1},
      {1126 + 10 * 40, 0, -1},
      {194, 0, 0},
      {200, 0, 1},
      {196, 0, 2},
      {198, 0, 3},
      {195, 0, -1},
      {0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gid);
    EXPECT_EQ(GimmickCatalog::coinIdOfTile(c.gid), c.coinId);
    EXPECT_EQ(GimmickCatalog::needleDirectionOfTile(c.gid), c.needleDirection);
  }
}

TEST(GimmickCatalogTest, ObjectGidsNameTheirKinds) {
  const struct {
    uint32_t gid;
    const char* type;
    // Tells apart two ids that both give an empty type: 1032 is known and leaves the kind to the
    // object's own type, while 1027 is not in the list.
    bool listed;
  } cases[] = {
      {5, "blackHole", true},      {284, "cannon", true},
      {411, "pendulum", true},     {262, "gear", true},
      {280, "gear", true},         {517, "movingNeedle", true},
      {580, "movingNeedle", true}, {10, "wind", true},
      {53, "wind", true},          {1032, "", true},
      {1027, "", false},           {4, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gid);
    EXPECT_EQ(GimmickCatalog::typeOfObjectGid(c.gid), c.type);
    EXPECT_EQ(GimmickCatalog::isListedObjectGid(c.gid), c.listed);
  }
  // Unknown and empty types count as enemies too, so a new kind that is no enemy has to be made
  // known to the catalog.
  for (const char* type : {"flying", "moving", "unknownThing", ""})
    EXPECT_TRUE(GimmickCatalog::isEnemyType(type)) << type;
  for (const char* type : {"coin", "needle", "wind", "movingRectangle"})
    EXPECT_FALSE(GimmickCatalog::isEnemyType(type)) << type;
}

}  // namespace
