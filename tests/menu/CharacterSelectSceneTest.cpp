/*
 * Drives CharacterSelectScene with simulated taps, drags and passing time, then checks the node
 * tree and the model. Tests change the model first and run the scene afterwards, since the cells
 * are built from it. Cells are reached by their index in the list, counted from 0 in display
 * order, and the parts inside them by node name through CsbUtil. Tests let some seconds pass
 * before they check that a popup is gone or that another scene runs.
 */
#include <string>
#include <vector>

#include "App/GameApp.h"
#include "Menu/CharacterSelectGrid.h"
#include "Menu/CharacterSelectRoster.h"
#include "Menu/CharacterSelectScene.h"
#include "Native/HostMethods.h"
#include "SceneBase/CsbUtil.h"
#include "StageSelectFixture.h"
#include "scene/Sprite.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Node;

namespace {

class CharacterSelectSceneTest : public SelectSceneTest {
 protected:
  // Has to run before the helpers below, which all go through `scene`. A second call replaces the
  // pointer; after director()->reset() the old one must not be used.
  CharacterSelectScene* runCharacterSelect() {
    scene = run<CharacterSelectScene>();
    return scene;
  }
  Node* cell(int index) const { return CharacterSelectGrid::cellOf(scene->getListView(), index); }
  engine::Widget* frameOf(int index) const {
    return dynamic_cast<engine::Widget*>(CsbUtil::findTarget(cell(index), "//button_frame"));
  }
  static std::string textOf(Node* root, const std::string& path) {
    auto* label = dynamic_cast<engine::Text*>(CsbUtil::findTarget(root, path));
    return label ? label->getString() : "<none>";
  }
  // Looked up on each call and null while no popup is open, so tests must not keep the result
  // across a close.
  Node* popup() const { return scene->getChildByName(CharacterSelectScene::kPopupName); }
  bool equipShown(int index) const { return CsbUtil::findTarget(cell(index), "//chara_select_equip")->isVisible(); }

  CharacterSelectScene* scene = nullptr;
};

TEST_F(CharacterSelectSceneTest, EightListedCharactersMakeThreeRowsBetweenSpacerAndFooter) {
  Character eighth;
  eighth.id = 8;
  eighth.name = "キャラ8";
  eighth.displayOrder = 8;
  model().characters[8] = eighth;
  runCharacterSelect();

  // Five items are the spacer, three rows and the footer. A row has three cells, so eight
  // characters fill 3 + 3 + 2; the ninth cell, index 8, exists but is hidden.
  const auto& items = scene->getListView()->getItems();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FLOAT_EQ(items.front()->getContentSize().height, 30);
  EXPECT_FLOAT_EQ(items.back()->getContentSize().height, 154);
  EXPECT_TRUE(cell(6)->isVisible());
  EXPECT_TRUE(cell(7)->isVisible());
  EXPECT_FALSE(cell(8)->isVisible());

  // Owned: picture, name, a button that lets the list scroll; others: a dim locked frame.
  EXPECT_TRUE(CsbUtil::findTarget(cell(0), "//thumb")->isVisible());
  EXPECT_EQ(textOf(cell(1), "//label_name"), "キャラ2");
  EXPECT_TRUE(frameOf(0)->isTouchEnabled());
  EXPECT_FALSE(frameOf(0)->isSwallowTouches());
  EXPECT_EQ(frameOf(0)->getTag(), 11);
  EXPECT_FALSE(CsbUtil::findTarget(cell(2), "//thumb")->isVisible());
  EXPECT_FALSE(CsbUtil::findTarget(cell(2), "//label_name")->isVisible());
  EXPECT_FALSE(frameOf(2)->isTouchEnabled());
  EXPECT_FALSE(frameOf(2)->isBright());
  // Owning and equipping are separate: character 2 in cell 1 is owned and shows its name, but only
  // character 1 carries the mark.
  EXPECT_TRUE(equipShown(0));
  EXPECT_FALSE(equipShown(1));
}

TEST_F(CharacterSelectSceneTest, ListingFollowsOwnershipHidingAndDisplayOrder) {
  const struct {
    const char* what;
    bool hideSeven;
    bool ownSeven;
    int orderOfFour;
    std::vector<int> listed;
  } cases[] = {
      {"all", false, false, 4, {1, 2, 3, 4, 5, 6, 7}},
      {"hidden until owned", true, false, 4, {1, 2, 3, 4, 5, 6}},
      {"hidden but owned", true, true, 4, {1, 2, 3, 4, 5, 6, 7}},
      {"equal orders keep the higher id", false, false, 3, {1, 2, 4, 5, 6, 7}},
      {"display order sorts", false, false, 0, {4, 1, 2, 3, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    fillModel(27, 3);
    // This flag and the display order below are written in every case, so no case takes them from
    // the one before. The flag hides character 7 only while it is not owned.
    model().characters[7].hideCharacterSelect = c.hideSeven;
    if (c.ownSeven) model().userCharacters[7] = UserCharacter{7, true, 1};
    model().characters[4].displayOrder = c.orderOfFour;
    // The roster is asked directly, so no scene is needed. It keeps one id per display order: with
    // order 3 character 4 takes the place of character 3, which drops out, and with order 0 it
    // comes before all others.
    EXPECT_EQ(CharacterSelectRoster::listedIds(CharacterSelectRoster::displayOrderToId()), c.listed) << c.what;
  }
}

TEST_F(CharacterSelectSceneTest, ATapOpensTheDescriptionAndADragScrolls) {
  model().userCharacters[2].count = 4;
  runCharacterSelect();
  // Read before the drag because scrolling moves the button; the tap further down asks for the
  // centre again for the same reason.
  const engine::Vec2 second = frameOf(1)->getWorldCenter();
  // The finger passes over the second button but travels 80, more than the limit of 48, so the
  // touch counts as scrolling and opens nothing.
  harness.drag(second + engine::Vec2(0, 40), second - engine::Vec2(0, 40), 4);  // 80 > 960 / 20
  harness.seconds(0.5f);
  EXPECT_EQ(popup(), nullptr);

  harness.tap(frameOf(1)->getWorldCenter());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(scene->getDescriptionCharacterId(), 2);
  EXPECT_EQ(textOf(popup(), "//label_name"), "キャラ2");
  EXPECT_EQ(textOf(popup(), "//label_description"), "説明2");
  EXPECT_EQ(textOf(popup(), "//label_count"), "4回ＧＥＴ!");
  scene->showCharacterDescriptionPopup(1);  // one popup at a time
  EXPECT_EQ(scene->getDescriptionCharacterId(), 2);

  harness.tap(CsbUtil::findTarget(popup(), "//button_close")->getWorldCenter());
  harness.seconds(1);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(CharacterSelectSceneTest, SelectEquipsAndMovesTheMarkButNotForTheEquippedOne) {
  runCharacterSelect();
  // Character 1 is already equipped, so its select button is dim and takes no touch. The tap on it
  // changes nothing and leaves the popup open, which is why the close button is needed here.
  scene->showCharacterDescriptionPopup(1);
  harness.frames(20);
  auto* select = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(popup(), "//button_select"));
  EXPECT_FALSE(select->isBright());
  EXPECT_FALSE(select->isTouchEnabled());
  harness.tap(select->getWorldCenter());
  EXPECT_EQ(model().userStatus.characterId, 1);
  harness.tap(CsbUtil::findTarget(popup(), "//button_close")->getWorldCenter());
  harness.seconds(1);

  scene->showCharacterDescriptionPopup(2);
  harness.frames(20);
  harness.tap(CsbUtil::findTarget(popup(), "//button_select")->getWorldCenter());
  EXPECT_EQ(model().userStatus.characterId, 2);
  // The choice is only marked as unsaved at this point. The marks in the list have already moved,
  // before the popup is gone.
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
  EXPECT_FALSE(equipShown(0));
  EXPECT_TRUE(equipShown(1));
  // No tap on the close button here: selecting a character closes the popup by itself.
  harness.seconds(1);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(CharacterSelectSceneTest, TheEquippedCharacterSurvivesBackgroundAndForeground) {
  runCharacterSelect();
  scene->showCharacterDescriptionPopup(2);
  harness.frames(20);
  harness.tap(CsbUtil::findTarget(popup(), "//button_select")->getWorldCenter());
  // The tap leaves the status unsaved and the test calls no saveData(), so the id can reach the
  // new instance below only if it is saved during these two calls.
  GameApp::getInstance().applicationDidEnterBackground();
  GameApp::getInstance().applicationWillEnterForeground();

  // The running scene goes first, so none is left on the model instance that is dropped next.
  director()->reset();
  GameManager::resetInstance();
  model().initialize();
  EXPECT_EQ(model().userStatus.characterId, 2);
}

TEST_F(CharacterSelectSceneTest, TheVideoButtonIgnoresASecondTapWithinFiveSeconds) {
  runCharacterSelect();
  Node* movie = CsbUtil::findTarget(scene->getLayout(), "//button_movie");
  // Checks the parents' visibility too: taps on a button hidden by one of them would say nothing
  // about the waiting time.
  ASSERT_TRUE(movie->isVisibleInTree());
  const std::string video = NativeExt::HostMethods::kShowAdstirVideo.name;
  harness.tap(movie->getWorldCenter());
  harness.tap(movie->getWorldCenter());
  EXPECT_EQ(callsOf(video).size(), 1u);
  // Slightly more than five seconds, so the third tap is past the limit. The second came right
  // after the first and left the count at 1.
  harness.seconds(5.1f);
  harness.tap(movie->getWorldCenter());
  EXPECT_EQ(callsOf(video).size(), 2u);
}

TEST_F(CharacterSelectSceneTest, TheGachaButtonNeedsTheTutorialPastAndTheCoins) {
  // 50 coins are just enough and 49 are not. At step 1 even 500 coins do not show the button,
  // while steps 3 and 5 both count as past the tutorial.
  const struct {
    int step;
    int coins;
    bool shown;
  } cases[] = {{1, 500, false}, {5, 50, true}, {5, 49, false}, {3, 50, true}};
  for (const auto& c : cases) {
    // The old scene is dropped before the model changes, and each case runs a new one, so the
    // button reflects that case's values.
    director()->reset();
    model().userStatus.tutorialStep = c.step;
    model().userStatus.coin = c.coins;
    runCharacterSelect();
    EXPECT_EQ(CsbUtil::findTarget(scene->getLayout(), "//gacha")->isVisible(), c.shown) << c.step << " " << c.coins;
  }
}

TEST_F(CharacterSelectSceneTest, BadModelDataGivesALogLineAndASaneScreen) {
  Character stranger;
  stranger.id = 40;  // no pictures for it
  stranger.name = "なぞ";
  stranger.displayOrder = 40;
  model().characters[40] = stranger;
  model().userCharacters[40] = UserCharacter{40, true, 1};
  model().userStatus.characterId = 42;  // no longer in the master data
  runCharacterSelect();

  // Picture files are numbered one below the id, so character 40 asks for chara_39.
  EXPECT_TRUE(logs.contains("no picture game_res/material/thumb_chara/chara_39.jpg"));
  EXPECT_TRUE(logs.contains("the equipped character 42 is not in the master data"));
  // Display order 40 puts the stranger behind the seven others, in cell 7. Without its picture the
  // thumb still has to be visible and wider than 0.
  auto* thumb = dynamic_cast<engine::Sprite*>(CsbUtil::findTarget(cell(7), "//thumb"));
  ASSERT_NE(thumb, nullptr);
  EXPECT_TRUE(thumb->isVisible());
  EXPECT_GT(thumb->getContentSize().width, 0);
  // The equipped id 42 belongs to none of the eight listed characters, so no cell may carry the
  // mark.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(equipShown(i)) << i;

  scene->showCharacterDescriptionPopup(40);
  EXPECT_TRUE(logs.contains("no picture game_res/material/illust_chara/chara_39.png"));
  EXPECT_EQ(textOf(popup(), "//label_name"), "なぞ");
  // Missing pictures do not stop a selection. It also ends the bad state: the equipped id goes
  // from 42 to 40 and the mark appears in cell 7.
  harness.tap(CsbUtil::findTarget(popup(), "//button_select")->getWorldCenter());
  EXPECT_EQ(model().userStatus.characterId, 40);
  EXPECT_TRUE(equipShown(7));
}

TEST_F(CharacterSelectSceneTest, ShortScreensShrinkTheListAndMoveTheHeader) {
  // Set before the scene runs, so that the layout is made for this window. List height and header
  // position both lose 104, which keeps the 50 between them: 1444 - 1394 before, 1340 - 1290 now.
  useWindow(540, 900);
  runCharacterSelect();
  EXPECT_FLOAT_EQ(scene->getListView()->getContentSize().height, 1394 - 104);
  EXPECT_FLOAT_EQ(CsbUtil::findTarget(scene->getLayout(), "//chara_select_header")->getPositionY(), 1444 - 104);
}

TEST_F(CharacterSelectSceneTest, BackCountsTheInterstitialAndLeavesForStageSelect) {
  runCharacterSelect();
  harness.tap(CsbUtil::findTarget(scene->getLayout(), "//button_back")->getWorldCenter());
  // Gives the change of scene time to finish. From here on the test asks the director for the
  // running scene, because `scene` no longer points to it.
  harness.seconds(1.5f);
  EXPECT_EQ(model().userStatus.interstitialAdCountCharacterSelectToStageSelect, 1);
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneCharacterSelect);
  EXPECT_EQ(director()->getRunningScene()->getSceneClassName(), "StageSelectScene");
}

}  // namespace
