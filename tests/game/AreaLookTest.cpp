/*
 * Opens one stage with a wind area and a trigger area under the four combinations of two
 * visibility flags. Each time it compares the number of AreaLook nodes with the areas the scene
 * keeps: the first follows the flags, the second stays at one of each.
 */
#include <gtest/gtest.h>

#include "Game/Gimmick/AreaLook.h"
#include "Manager/GameManager.h"
#include "PlayFixture.h"

namespace {

// Looks at direct children only; a look nested deeper would not be counted. Each comparison adds 0
// or 1.
int countLooks(engine::Node* scene) {
  int count = 0;
  for (engine::Node* child : scene->getChildren()) count += dynamic_cast<AreaLook*>(child) != nullptr;
  return count;
}

// The master data's visibility flags decide whether the areas are drawn; the areas push and
// trigger the same either way.
class AreaLookTest : public PlayTest {};

TEST_F(AreaLookTest, TheMasterDataFlagsShowWindAndTriggerAreas) {
  const std::string map = stageTmx(objectGroup(
      "objectLayer",
      {R"(gid="1032" type="flying" x="480" y="900" width="32" height="32"/>)",
       R"(type="windArea" x="0" y="300" width="960" height="128"><properties><property name="windImpulseX" type="float" value="150"/></properties>)",
       R"(type="movingTriggerArea" x="100" y="600" width="200" height="100"><properties><property name="group" value="a"/></properties>)"}));
  const struct {
    bool wind, triggers;
    int looks;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wind) + " " + std::to_string(c.triggers));
    // prepareModel replaces the whole model, so the flags have to be set after it, and before open
    // builds the scene from them.
    prepareModel();
    GameManager::getInstance()->gameMaster.visibleWindArea = c.wind;
    GameManager::getInstance()->gameMaster.visibleMovingTriggerArea = c.triggers;
    open(map);
    EXPECT_EQ(countLooks(play), c.looks);
    EXPECT_EQ(play->getWindAreas().size(), 1u);
    EXPECT_EQ(play->getTriggerAreas().size(), 1u);
  }
}

}  // namespace
