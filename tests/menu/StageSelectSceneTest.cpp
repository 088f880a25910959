/*
 * Tests the stage select screen together with the rules behind it: paging, button tags, opening of
 * areas, tutorial limits, and what is saved on leaving. A test fills the model first and then
 * calls runStageSelect, since the scene builds its pages from the model as it starts; the helpers
 * then look nodes up in that scene. Tests that run several scenes reset the director between them.
 * The last two tests use the plain fixture and also cover the character select screen.
 */
#include <string>
#include <vector>

#include "App/SceneTable.h"
#include "App/GameApp.h"
#include "Menu/CharacterSelectScene.h"
#include "Menu/StageSelectPages.h"
#include "Menu/StageSelectRules.h"
#include "Menu/StageSelectScene.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethods.h"
#include "SceneBase/CsbUtil.h"
#include "StageSelectFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "scene/SceneRegistry.h"
#include "ui/Button.h"
#include "ui/PageView.h"
#include "ui/Text.h"

using engine::Node;

namespace {

// The pinned clock lies between these two, so an event from kOpen to kClose is on; swapped, they
// make an event that cannot be.
const char* const kOpen = "2024-05-01 00:00:00";
const char* const kClose = "2024-05-20 00:00:00";

// The lookup helpers go through `scene`, which is null until runStageSelect has been called and is
// replaced by each further call.
class StageSelectSceneTest : public SelectSceneTest {
 protected:
  StageSelectScene* runStageSelect() {
    scene = run<StageSelectScene>();
    return scene;
  }
  Node* find(const std::string& path) const { return CsbUtil::findTarget(scene->getLayout(), path); }
  std::string textOf(Node* root, const std::string& path) const {
    auto* label = dynamic_cast<engine::Text*>(CsbUtil::findTarget(root, path));
    return label ? label->getString() : "<none>";
  }
  // Gives null for an index past the last page instead of reading outside the vector.
  Node* page(StageType type, size_t index) const {
    const auto& pages = scene->getPageView(type)->getPages();
    return index < pages.size() ? pages[index] : nullptr;
  }
  // Both the page and j count from 0. With nine normal stages to a page, stage 10 is page 1, j 0.
  Node* stageNode(StageType type, size_t pageIndex, int j) const {
    return CsbUtil::findTarget(page(type, pageIndex), StageSelectPages::stagePath(j));
  }
  // A stage node carries two buttons of which one shows: "//button_yet" before the clear,
  // "//button_clear" after it. The visible one is returned, as that is the one a player can tap.
  engine::Button* stageButton(StageType type, size_t pageIndex, int j) const {
    Node* stage = stageNode(type, pageIndex, j);
    auto* yet = dynamic_cast<engine::Button*>(CsbUtil::findTarget(stage, "//button_yet"));
    if (yet && yet->isVisible()) return yet;
    return dynamic_cast<engine::Button*>(CsbUtil::findTarget(stage, "//button_clear"));
  }
  engine::Color3B background() const { return find("//stage_select_background")->getColor(); }

  StageSelectScene* scene = nullptr;
};

// Pages are rounded up: 30 stages give 4 pages with 30 - 27 = 3 on the last, and 4 events give 2
// pages with 1 on the last. Without a valid event one event page remains, to hold the closed
// notice.
TEST_F(StageSelectSceneTest, PagesHoldNineStagesOrThreeEventsAndHideTheRest) {
  const struct {
    int stages;
    int validEvents;
    size_t normalPages;
    size_t eventPages;
    int shownOnLastNormal;
    int shownOnLastEvent;
  } cases[] = {
      {30, 4, 4, 2, 3, 1},
      {27, 0, 3, 1, 9, 0},
      {9, 3, 1, 1, 9, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stages);
    director()->reset();
    fillModel(c.stages, 4);
    model().stageEvents.clear();
    for (int e = 1; e <= c.validEvents; ++e) addEvent(e, kOpen, kClose);
    // This event is in none of the expected counts, so it would show up as an extra cell or page
    // if it were let in.
    addEvent(9, kClose, kOpen);  // reversed dates: never on
    // One of the two coin records is true and addEvent sets 3 coins for an event, hence the "1/3"
    // below.
    model().userStageEvents[1] = UserStageEvent{1, false, {{1, true}, {2, false}}};
    runStageSelect();

    // These two must stop the test on a mismatch, because the last page is indexed from the
    // expected counts below.
    ASSERT_EQ(scene->getPageView(StageType::kNormal)->getPages().size(), c.normalPages);
    ASSERT_EQ(scene->getPageView(StageType::kEvent)->getPages().size(), c.eventPages);
    for (int j = 0; j < 9; ++j) {
      // Cells beyond the last stage are still in the page, just invisible; the lookup has to find
      // them.
      EXPECT_EQ(stageNode(StageType::kNormal, c.normalPages - 1, j)->isVisible(), j < c.shownOnLastNormal) << j;
    }
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(stageNode(StageType::kEvent, c.eventPages - 1, j)->isVisible(), j < c.shownOnLastEvent) << j;
    }
    Node* closed = CsbUtil::findTarget(page(StageType::kEvent, 0), "//event_close");
    EXPECT_EQ(closed->isVisible(), c.validEvents == 0);
    if (c.validEvents > 0) {
      Node* first = stageNode(StageType::kEvent, 0, 0);
      EXPECT_EQ(textOf(first, "//label_title"), "イベント1");
      EXPECT_EQ(textOf(first, "//label_coin"), "1/3");
      // From noon on the 10th to midnight at the start of the 20th is nine and a half days; the
      // label drops the half.
      EXPECT_EQ(textOf(first, "//label_interval"), "あと9日");
    }
  }
}

// A normal stage's tag is its id plus 8: 10 gives 18. Event tags follow the last normal one: with
// 30 normal stages event 1 gets 30 + 8 + 1 = 39, with 90 event 3 gets 101. Decoding thus depends
// on how many normal stages the model holds, and a tag is valid only for the model it was made
// with.
TEST_F(StageSelectSceneTest, ButtonTagsEncodeTheStage) {
  const struct {
    int normals;
    StageType type;
    int id;
    int tag;
  } cases[] = {
      {30, StageType::kNormal, 10, 18},
      {30, StageType::kNormal, 30, 38},
      {30, StageType::kEvent, 1, 39},
      {90, StageType::kEvent, 3, 101},
  };
  for (const auto& c : cases) {
    fillModel(c.normals, 10);
    EXPECT_EQ(StageSelectRules::tagOfStage(c.type, c.id), c.tag);
    const CurrentStage back = StageSelectRules::stageOfTag(c.tag);
    EXPECT_EQ(back.type, c.type) << c.tag;
    EXPECT_EQ(back.id, c.id) << c.tag;
  }
  // The loop ended on a model of 90 stages; the scene needs one with 30 again.
  fillModel(30, 4);
  runStageSelect();
  EXPECT_EQ(stageButton(StageType::kNormal, 1, 0)->getTag(), 18);
  EXPECT_EQ(textOf(stageNode(StageType::kNormal, 1, 0), "//label_stage"), "10");
}

TEST_F(StageSelectSceneTest, ClearsAndCoinsShowOnTheStageNodes) {
  clearStages(2, 2);
  // The coins are shown though the stage is not cleared. Record ids count from 1 and the nodes
  // from 0, so record 2, the false one, is "//coin_1".
  model().userStages[3] = UserStage{3, false, {{1, true}, {2, false}, {3, true}}};
  runStageSelect();
  EXPECT_FALSE(CsbUtil::findTarget(stageNode(StageType::kNormal, 0, 1), "//button_yet")->isVisible());
  EXPECT_TRUE(CsbUtil::findTarget(stageNode(StageType::kNormal, 0, 1), "//button_clear")->isVisible());
  EXPECT_TRUE(CsbUtil::findTarget(stageNode(StageType::kNormal, 0, 0), "//button_yet")->isVisible());
  Node* third = stageNode(StageType::kNormal, 0, 2);
  EXPECT_TRUE(CsbUtil::findTarget(third, "//coin_0")->isVisible());
  EXPECT_FALSE(CsbUtil::findTarget(third, "//coin_1")->isVisible());
  EXPECT_TRUE(CsbUtil::findTarget(third, "//coin_2")->isVisible());
  // The button passes its touches on, so a swipe that begins on a stage can still turn the page.
  EXPECT_FALSE(stageButton(StageType::kNormal, 0, 0)->isSwallowTouches());
}

TEST_F(StageSelectSceneTest, TurningToAClosedAreaWarnsAndClosingScrollsBack) {
  fillModel(30, 4);
  // The next area asks for 6 clears and 4 are done, which gives the 2 in the warning's text.
  clearStages(1, 4);
  runStageSelect();
  EXPECT_EQ(background(), CsbUtil::convertHexToColor3B("#FBCF9C"));
  scene->getPageView(StageType::kNormal)->scrollToPage(1);
  harness.seconds(1);

  // The background already has the closed area's colour, while the page label, the arrows and the
  // current page below stay with the first area.
  EXPECT_EQ(background(), CsbUtil::convertHexToColor3B("#9CC2FB"));
  Node* popup = scene->getChildByName("popupWarning");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(textOf(popup, "//label_description"), "前のエリアで\nあと2ステージクリアすれば\nこのエリアが解放されます");
  EXPECT_EQ(textOf(scene->getLayout(), "//label_page"), "1/4");
  EXPECT_FALSE(find("//button_left")->isVisible());
  EXPECT_EQ(scene->getCurrentStageSelectPage(), 0);

  harness.tap(CsbUtil::findTarget(popup, "//button_close")->getWorldCenter());
  // Leaves time for the popup to go away and for the page view to scroll back.
  harness.seconds(1.5f);
  EXPECT_EQ(scene->getChildByName("popupWarning"), nullptr);
  EXPECT_EQ(scene->getPageView(StageType::kNormal)->getCurrentPageIndex(), 0u);
  EXPECT_EQ(background(), CsbUtil::convertHexToColor3B("#FBCF9C"));
}

TEST_F(StageSelectSceneTest, TurningToAnOpenAreaMovesTheLabelAndArrows) {
  fillModel(30, 4);
  // Opened directly in the model: no stage is cleared here, so the turn depends on this record
  // alone.
  model().userAreas[2] = UserArea{2, true};
  runStageSelect();
  EXPECT_TRUE(find("//button_right")->isVisible());
  harness.tap(find("//button_right")->getWorldCenter());
  harness.seconds(1);
  // The stored page counts from 0 and the label from 1, so page 1 reads "2/4".
  EXPECT_EQ(scene->getCurrentStageSelectPage(), 1);
  EXPECT_EQ(textOf(scene->getLayout(), "//label_page"), "2/4");
  EXPECT_TRUE(find("//button_left")->isVisible());
  EXPECT_EQ(scene->getChildByName("popupWarning"), nullptr);
}

// During the first steps one stage more than the step is open: step 0 opens 1, step 2 opens 3. At
// step 5 the full page is open. A closed stage takes no touches and is drawn grey, with a faint
// black number.
TEST_F(StageSelectSceneTest, EarlyTutorialStepsGreyOutLaterStages) {
  const struct {
    int step;
    int open;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {5, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    director()->reset();
    // Set before the scene is run, as the buttons are expected in their final state without any
    // further frames.
    model().userStatus.tutorialStep = c.step;
    runStageSelect();
    for (int j = 0; j < 9; ++j) {
      const bool open = j < c.open;
      engine::Button* button = stageButton(StageType::kNormal, 0, j);
      EXPECT_EQ(button->isTouchEnabled(), open) << j;
      EXPECT_EQ(button->isBright(), open) << j;
      Node* label = CsbUtil::findTarget(stageNode(StageType::kNormal, 0, j), "//label_stage");
      EXPECT_EQ(label->getOpacity(), open ? 255 : 76) << j;
      if (!open) {
        EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0)) << j;
      }
    }
  }
}

TEST_F(StageSelectSceneTest, StageTapsStartOnlyOpenStagesThatWereNotSwipes) {
  fillModel(30, 4);
  model().characters[1].bgm = "bgm_chara";
  // Installed before the scene starts; the recorded calls are searched for the character's music
  // at the end.
  engine::RecordingAudioBackend& audio = engine::AudioEngine::getInstance().useRecordingBackend();
  runStageSelect();
  const engine::Vec2 second = stageButton(StageType::kNormal, 0, 1)->getWorldCenter();

  harness.drag(second - engine::Vec2(30, 0), second + engine::Vec2(30, 0), 4);  // 60 > 960 / 20
  // Id 0 means that no stage has been chosen yet.
  EXPECT_EQ(model().getCurrentStage().id, 0);
  harness.seconds(1);  // the page springs back

  // Calls the handler directly with a button of the second page, which is not on screen. Area 2 is
  // closed, so the press must end in a log line and leave the current stage unset.
  scene->pushPageView(stageButton(StageType::kNormal, 1, 0), ButtonVane::TouchType::kEnded);
  EXPECT_TRUE(logs.contains("stageId: 10 is not opend area"));
  EXPECT_EQ(model().getCurrentStage().id, 0);

  harness.tap(second);
  EXPECT_EQ(model().getCurrentStage().id, 2);
  EXPECT_EQ(model().getCurrentStage().type, StageType::kNormal);
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneStageSelect);
  bool music = false;
  for (const engine::AudioCall& call : audio.getCalls()) music |= call.path.find("bgm_chara") != std::string::npos;
  EXPECT_TRUE(music) << "the equipped character's music starts with level play";
  harness.seconds(1.5f);  // through the fade: the director is reset only between scenes
}

// One call opens areas in a chain, each needing 6 clears in the area before it. With 6 and 6 it
// opens two and reaches area 3. With 5 and 9 it opens none: area 1 falls short, so the clears in
// area 2 do not help.
TEST_F(StageSelectSceneTest, AreasOpenOneAfterAnotherWhileEnoughStagesAreCleared) {
  const struct {
    int clearedInArea1;
    int clearedInArea2;
    int currentArea;
    int opened;
  } cases[] = {{6, 6, 3, 2}, {6, 0, 2, 1}, {5, 9, 1, 0}, {9, 9, 3, 2}};
  for (const auto& c : cases) {
    fillModel(27, 3);
    // fillModel puts back the areas but not the cleared stages or the dirty flags, so the last
    // case's would otherwise leak into this one.
    model().userStages.clear();
    model().userDataUpdateFlags.clear();
    clearStages(1, c.clearedInArea1);
    // With 0 clears this asks for stages 10 to 9, an empty range that adds nothing.
    clearStages(10, 9 + c.clearedInArea2);
    EXPECT_EQ(StageSelectRules::updateUserAreaOpened(), c.opened);
    EXPECT_EQ(StageSelectRules::getCurrentUserAreaId(), c.currentArea);
    EXPECT_EQ(model().isDirty(UserDataType::kUserArea), c.opened > 0);
  }
}

TEST_F(StageSelectSceneTest, BadModelDataGivesALogLineAndASaneScreen) {
  // 20 stages fill three pages, so 0..2 are the valid ones and the saved page 9 must fall back to
  // 0.
  fillModel(20, 1);  // stages of area 2 and 3, but no area records for them
  model().userStatus.characterId = 42;
  model().userStatus.currentStageSelectPage = 9;
  runStageSelect();
  EXPECT_TRUE(logs.contains("the equipped character 42 is not in the master data"));
  EXPECT_EQ(textOf(scene->getLayout(), "//label_chara_name"), "");
  EXPECT_TRUE(logs.contains("saved page 9 is outside 0..2"));
  EXPECT_EQ(scene->getPageView(StageType::kNormal)->getCurrentPageIndex(), 0u);

  scene->getPageView(StageType::kNormal)->scrollToPage(2);
  harness.seconds(1);
  EXPECT_TRUE(logs.contains("area 3 has no known colour"));
  // An area without a known colour gets a white background.
  EXPECT_EQ(background(), engine::Color3B(255, 255, 255));
}

TEST_F(StageSelectSceneTest, TheHeaderSwitchesBetweenNormalAndEventPages) {
  addEvent(1, kOpen, kClose);
  runStageSelect();
  // The balloon is checked only after half a second, not right at the start.
  harness.seconds(0.5f);
  EXPECT_TRUE(find("//event_balloon")->isVisible());
  harness.tap(find("//button_event")->getWorldCenter());
  EXPECT_EQ(scene->getCurrentStageSelectType(), StageType::kEvent);
  EXPECT_FALSE(find("//page_view")->isVisible());
  EXPECT_TRUE(find("//page_view_event")->isVisible());
  EXPECT_EQ(background(), CsbUtil::convertHexToColor3B("#FEEE68"));
  harness.tap(find("//button_normal")->getWorldCenter());
  EXPECT_EQ(scene->getCurrentStageSelectType(), StageType::kNormal);
  EXPECT_TRUE(find("//page_view")->isVisible());

  // Until the gacha tutorial is done the event tab is grey and the balloon stays away.
  director()->reset();
  // The fixture's step is 5, past the tutorial; 3 is still before the event tab opens.
  model().userStatus.tutorialStep = 3;
  runStageSelect();
  harness.seconds(0.5f);
  EXPECT_FALSE(find("//event_balloon")->isVisible());
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(find("//button_event"))->isTouchEnabled());
}

TEST_F(StageSelectSceneTest, AChangeSurvivesBackgroundAndTheScenesChoiceIsSavedOnLeaving) {
  // Without an open area 2 the turn to page 1 would bring the warning and not become the current
  // page.
  model().userAreas[2] = UserArea{2, true};
  runStageSelect();
  scene->getPageView(StageType::kNormal)->scrollToPage(1);
  harness.seconds(1);
  GameApp::getInstance().applicationDidEnterBackground();
  GameApp::getInstance().applicationWillEnterForeground();
  scene->moveScene(SceneVane::kSceneTitle);
  // Checked right after moveScene: the save belongs to leaving and does not wait for the next
  // scene.
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));

  director()->reset();
  // Throws the model away and fills a new one from the database, so page 1 can only be the saved
  // value.
  GameManager::resetInstance();
  model().initialize();
  EXPECT_EQ(model().userStatus.currentStageSelectPage, 1);
}

TEST_F(StageSelectSceneTest, TheReviewDialogOffersNeverOnlyAfterTheFirstTime) {
  // The order matters: the first pass sets hasShownInitialPopup in the model, and only because of
  // that does the second pass offer "never". Its text is empty the first time.
  for (const char* never : {"", "もう出さない"}) {
    director()->reset();
    host.clearCalls();
    // Showing the dialog uses this flag up, so each pass has to set it again.
    model().userReview.canShowPopup = true;
    runStageSelect();
    const auto calls = callsOf(NativeExt::HostMethods::kShowMsgReview.name);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[2].asString(), "あとで");
    EXPECT_EQ(calls[0].args[3].asString(), "書く");
    EXPECT_EQ(calls[0].args[4].asString(), never);
    EXPECT_TRUE(model().userReview.hasShownInitialPopup);
    EXPECT_FALSE(model().userReview.canShowPopup);
  }
  // Plays the host's answer to the dialog; 2 stands for "never", which is remembered and marked
  // for saving.
  NativeExt::CommonNativeBridge::cbReview(2);
  EXPECT_TRUE(model().userReview.neverShowPopupAgain);
  EXPECT_TRUE(model().isDirty(UserDataType::kUserReview));
}

TEST_F(StageSelectSceneTest, ReviewBonusAndInterstitialComeOnceEach) {
  model().userStatus.canShowInterstitialAd = true;
  runStageSelect();
  EXPECT_EQ(callsOf(NativeExt::HostMethods::kAmoadShowInterstitialAd.name).size(), 1u);
  EXPECT_FALSE(model().userStatus.canShowInterstitialAd);

  // Raised while the scene is running, so it is picked up in the frames that follow and not at the
  // scene's start.
  model().userReview.canGetReviewIncentive = true;
  harness.frames(2);
  EXPECT_FALSE(model().userReview.canGetReviewIncentive);
  // The fixture's 120 coins plus the review bonus of 30.
  EXPECT_EQ(model().userStatus.coin, 150);
  EXPECT_EQ(textOf(find("//status"), "//label_coin"), "150");
  // Further frames must not pay again, as the flag was cleared with the first payment.
  harness.frames(2);
  EXPECT_EQ(model().userStatus.coin, 150);
}

TEST_F(StageSelectSceneTest, ShortScreensMoveTheHeaderAndPageViews) {
  const float header = 1444, pages = 460;
  // The layout is 1704 high. At 1600 the header moves down by the missing 104, which keeps its
  // distance from the top edge.
  useWindow(540, 900);  // 1600 high
  runStageSelect();
  EXPECT_FLOAT_EQ(find("//stage_select_header")->getPositionY(), header - 104);
  EXPECT_FLOAT_EQ(find("//page_view")->getPositionY(), pages + 6);
  EXPECT_FLOAT_EQ(find("//page_view_event")->getPositionY(), pages + 6);
}

}  // namespace

namespace {

TEST_F(SelectSceneTest, ScriptsOpenBothSelectScreensByName) {
  // Must come before the lookups: the registry can create a scene by name only once the name is
  // registered.
  SceneTable::registerNames();
  engine::SceneRegistry& registry = engine::SceneRegistry::getInstance();
  for (const char* name : {"stage_select", "character_select"}) {
    engine::Scene* scene = registry.create(name);
    ASSERT_NE(scene, nullptr) << name;
    director()->runWithScene(scene);
    harness.frames(2);
    EXPECT_EQ(director()->getRunningScene()->getSceneClassName(),
              std::string(name) == "stage_select" ? "StageSelectScene" : "CharacterSelectScene");
    director()->reset();
    // Neither scene takes arguments, so a call with one is refused with null instead of the
    // argument being ignored.
    EXPECT_EQ(registry.create(name, {"extra"}), nullptr) << name;
  }
}

}  // namespace

namespace {

// The icon ad sits where the named parameters put it, on windows taller than 1440 points.
TEST_F(SelectSceneTest, IconAdsArePlacedFromTheParametersOnTallWindows) {
  using NativeExt::HostMethods;
  // The host plays a display of 1080 by 1920 pixels, the scale of the expected positions: 1080 /
  // 960 = 1.125 pixels to a design point.
  host.setResult(HostMethods::kCanSatisfyIconAdOSVersion, NativeExt::HostValue(true));
  host.setResult(HostMethods::kImobileGetDisplayWidth, NativeExt::HostValue(int32_t{1080}));
  host.setResult(HostMethods::kImobileGetDisplayHeight, NativeExt::HostValue(int32_t{1920}));
  // On stage select, x 100 is 112.5 pixels from the left and y 200 is 1920 - 225 = 1695 from the
  // top. Character select measures x from the right: 1080 - 120 * 1.125 = 945. A window 810 high
  // gives exactly 1440 points, which is not yet tall enough for an ad.
  const struct {
    bool stageSelect;
    float windowHeight;
    bool withParameters;
    bool shown;
    float x, y;
  } cases[] = {
      {true, 960, true, true, 112.5f, 1695.f},  {true, 810, true, false, 0, 0},  {true, 960, false, false, 0, 0},
      {false, 960, true, true, 945.f, 1672.5f}, {false, 810, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stageSelect) + " " + std::to_string(c.windowHeight));
    useWindow(540, c.windowHeight);
    host.clearCalls();
    // Handles and parameters of the last case must go, or a case without parameters would still
    // find a position.
    model().iconAdHandles.clear();
    model().parameterNumbers.clear();
    if (c.withParameters) {
      model().parameterNumbers = {{"icon_ad_x_stage_select", 100},
                                  {"icon_ad_y_stage_select", 200},
                                  {"icon_ad_x_character_select", 120},
                                  {"icon_ad_y_character_select", 220}};
    }
    if (c.stageSelect) {
      run<StageSelectScene>();
    } else {
      run<CharacterSelectScene>();
    }
    const auto shown = callsOf(HostMethods::kImobileShowIcon.name);
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
    // Without an ad there is no call to index, so the position checks are left out.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(shown[0].args[2].asFloat(), c.x);
    EXPECT_FLOAT_EQ(shown[0].args[3].asFloat(), c.y);
  }
  // Comes from the case without parameters: a missing position is logged and no ad is shown.
  EXPECT_TRUE(logs.contains("no icon ad position"));
}

}  // namespace
