/*
 * Drives the title screen through an engine that runs without a visible window, with host calls,
 * sound and log output recorded so that each test can check what the screen asked for. The shared
 * fixture sets up a fresh model, and a test adjusts that model before it enters the title, since
 * the screen is then judged by what it built from those values. Input arrives as taps on node
 * centres, and time moves only as the harness runs frames or seconds. The second fixture swaps the
 * null renderer for an offscreen one and compares pixels of the pictures it takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/SceneTable.h"
#include "BuildSettings.h"
#include "FakeHost.h"
#include "Harness.h"
#include "Manager/GameManager.h"
#include "ModelTestFixture.h"
#include "PictureBytes.h"
#include "Menu/TitleScene.h"
#include "Native/HostMethods.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ReviewPicture/ReviewPicture.h"
#include "TestSupport.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "input/EventDispatcher.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/SdlRenderBackend.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/SceneRegistry.h"
#include "ui/Button.h"
#include "ui/Text.h"

using NativeExt::HostMethods;

namespace {

// The gacha price that SetUp writes into the model. Coin amounts in the tests are given relative
// to it, so the cases at and just below the limit move along when it changes.
constexpr int kPrice = 300;

// A fresh model on a fresh database (ModelTest), the resource folder on the search path, a
// recording audio backend and host, and a window of the size a test asks for.
class TitleSceneTest : public ModelTest {
 protected:
  // The search paths are saved before the resource folder is added, because the file utilities are
  // a singleton and TearDown has to hand back the list as it was.
  void SetUp() override {
    ModelTest::SetUp();
    searchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().addSearchPath(testing_support::resourcesDir(), true);
    audio = &engine::AudioEngine::getInstance().useRecordingBackend();
    useWindow(540, 960);
    GameManager& m = model();
    m.setAppVersion("1.2.0");
    m.gachaCoin = kPrice;
    // Step 5 lies past the tutorial steps that hold back the gacha and video blocks. Tests about
    // those limits set a lower step themselves.
    m.userStatus.tutorialStep = 5;
    // The interval is in minutes: a video watched 10 minutes ago leaves 20 to wait.
    m.gameMaster.videoAdInterval = 30;
    m.gameMaster.videoAdIncentiveCoin = 100;
  }
  // Undoes what SetUp and the tests left in process-wide singletons: the running scene, cached
  // sprite frames, search paths and the audio backend. Without this a later test would start with
  // this one's state.
  void TearDown() override {
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    engine::FileUtils::getInstance().setSearchPaths(searchPaths);
    engine::AudioEngine::getInstance().useSilentBackend();
    ModelTest::TearDown();
  }

  // Gives the director a renderer of the given window size without drawing. The design width of
  // 960 fills the window's width and the visible height follows from its shape: 540 x 900 gives
  // 900 * 960 / 540 = 1600. The reset drops the running scene, so the next enterTitle starts
  // afresh.
  static void useWindow(float width, float height) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderBackend(std::make_unique<engine::NullRenderBackend>(engine::Size(width, height)));
    director->setDesignResolutionSize(960, 1704);
  }

  // Runs a new title as the only scene, as a move to it does.
  TitleScene* enterTitle() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* wrapper = TitleScene::createScene();
    // With a scene already running, the new one is handed over as a replacement and one frame is
    // run to let the change happen. The first scene is started directly, with no frame run here.
    if (director->getRunningScene()) {
      director->replaceScene(wrapper);
      harness.frame();
    } else {
      director->runWithScene(wrapper);
    }
    // The title is a child of the scene that createScene returns, so it is searched for by type.
    // When none is found the failure is recorded and null returned, which is why callers assert on
    // the result before they use it.
    for (engine::Node* child : wrapper->getChildren()) {
      if (auto* title = dynamic_cast<TitleScene*>(child)) return title;
    }
    ADD_FAILURE() << "no TitleScene in the new scene";
    return nullptr;
  }
  // Looks a path up below the title's "background" child, which holds the loaded layout. A null
  // title gives null, but the background itself must exist.
  static engine::Node* node(TitleScene* title, const std::string& path) {
    return title ? title->getChildByName("background")->findNode(path) : nullptr;
  }
  // A node that is not found counts as not visible, so a false result covers both a hidden node
  // and an absent one.
  static bool visible(TitleScene* title, const std::string& path) {
    engine::Node* found = node(title, path);
    return found && found->isVisible();
  }
  // Counts recorded host calls whose name and signature both match the key. With a first argument
  // given, that must match too, and a call without arguments is then not counted. An empty string
  // leaves the arguments out of the comparison.
  int callsTo(const NativeExt::HostMethodKey& key, const std::string& firstArgument = "") const {
    return static_cast<int>(
        std::count_if(host.calls().begin(), host.calls().end(), [&](const native_test::HostCall& c) {
          return c.name == key.name && c.signature == key.signature &&
                 (firstArgument.empty() || (!c.args.empty() && c.args[0].asString() == firstArgument));
        }));
  }
  void tapNode(engine::Node* target) {
    // A fatal assertion leaves only this helper. The calling test goes on after a missing target,
    // with the failure recorded.
    ASSERT_NE(target, nullptr);
    harness.tap(target->getWorldCenter());
  }

  testing_support::LogCapture log;
  native_test::FakeHost host;
  Harness harness;
  // Refers to the backend currently installed in the audio engine. A test that installs another
  // one must store the new address here, as the music test does.
  engine::RecordingAudioBackend* audio = nullptr;
  std::vector<std::string> searchPaths;
};

// Checks the placement against the visible height. At 1600 the window is 1704 - 1600 = 104 short
// of the design, so the banner comes down by 104 while logo and menu move to fixed places. At
// 1706.7 only the banner moves, up by 2.67, and at exactly 1704 everything keeps its layout
// position.
TEST_F(TitleSceneTest, ShortWindowsBringTheBannerDownAndSpreadLogoAndMenu) {
  model().words["banner_url"] = "https://example.com/campaign";
  engine::Node* design = model().getNodeFromCachedCsbData(TitleScene::kLayoutFile);
  // The expected positions are read from the layout before a title is built, so the unmoved cases
  // follow the layout file when it is edited.
  const float bannerY = design->findNode("//banner_panel")->getPositionY();
  const float logoY = design->findNode("//node_logo")->getPositionY();
  const float contentsY = design->findNode("//contents")->getPositionY();
  struct Case {
    float windowWidth, windowHeight;
    float banner, logo, contents;
  };
  const Case cases[] = {
      {540, 900, bannerY - 104, 1040, 560},           // visible height 1600
      {540, 960, bannerY + 2.67f, logoY, contentsY},  // 1706.7: the banner held to the top
      {1080, 1917, bannerY, logoY, contentsY},        // exactly the design height, 1704
  };
  for (const Case& c : cases) {
    useWindow(c.windowWidth, c.windowHeight);
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    const std::string label = std::to_string(engine::Director::getInstance()->getVisibleSize().height);
    EXPECT_NEAR(node(title, "//banner_panel")->getPositionY(), c.banner, 0.5f) << label;
    EXPECT_NEAR(node(title, "//node_logo")->getPositionY(), c.logo, 0.5f) << label;
    EXPECT_NEAR(node(title, "//contents")->getPositionY(), c.contents, 0.5f) << label;
    harness.frames(40);  // the entrance animation leaves the placement alone
    EXPECT_NEAR(node(title, "//node_logo")->getPositionY(), c.logo, 0.5f) << label;
  }
}

// The block needs both conditions: step 3 with 300 coins shows it, 299 coins hide it, and 100000
// coins do not help at step 2.
TEST_F(TitleSceneTest, GachaBlockNeedsTheTutorialPastItsStagesAndEnoughCoins) {
  struct Case {
    int tutorialStep;
    int coins;
    bool eventRunning;
    bool shown;
  };
  const Case cases[] = {
      {2, 100000, false, false},  // still in the tutorial stages
      {3, kPrice, false, true},   // exactly the price
      {3, kPrice - 1, false, false},
      {5, kPrice, true, true},
  };
  for (const Case& c : cases) {
    model().userStatus.tutorialStep = c.tutorialStep;
    model().userStatus.coin = c.coins;
    // An event is switched on by giving it a version, here 1.0.0 against the app's 1.2.0 from
    // SetUp, and switched off by an empty one.
    model().gachaEvent.androidVersion = c.eventRunning ? "1.0.0" : "";
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    const std::string label = "step " + std::to_string(c.tutorialStep) + ", coins " + std::to_string(c.coins);
    EXPECT_EQ(visible(title, "//gacha"), c.shown) << label;
    // Visibility and the button's registration are checked separately, since a hidden block must
    // not leave a button that can still be tapped.
    EXPECT_EQ(title->buttons().hasButton(TitleScene::kButtonGacha), c.shown) << label;
    if (c.shown) {
      EXPECT_EQ(visible(title, "//event_badge"), c.eventRunning) << label;
    }
  }
}

// The flag is used up by the visit that shows the ad. For true, false, true the running total of
// calls is 1, 1, 2, as the host's list is not cleared between visits.
TEST_F(TitleSceneTest, InterstitialShowsOncePerSetFlag) {
  const bool flagBeforeVisit[] = {true, false, true};
  int expected = 0;
  for (bool flag : flagBeforeVisit) {
    model().userStatus.canShowInterstitialAd = flag;
    // Cleared before each visit so that the dirty check below sees only what this visit changed:
    // the user status is marked for saving when the flag was used up, and left alone otherwise.
    model().userDataUpdateFlags.clear();
    enterTitle();
    expected += flag ? 1 : 0;
    EXPECT_EQ(callsTo(HostMethods::kAmoadShowInterstitialAd, build_settings::kAmoadTitleSlot), expected);
    // Counting again without the slot and getting the same total shows that no call went out with
    // another slot.
    EXPECT_EQ(callsTo(HostMethods::kAmoadShowInterstitialAd), expected) << "only the title's own slot";
    EXPECT_FALSE(model().userStatus.canShowInterstitialAd);
    EXPECT_EQ(model().isDirty(UserDataType::kUserStatus), flag);
  }
}

TEST_F(TitleSceneTest, FullScreenAdWaitsForTheRestartAfterTheFirstRun) {
  model().userStatus.foxInitialization = false;
  enterTitle();
  // Host calls add up over the whole test: none after the first visit, then one for each of the
  // two visits made with the flag set. The screen name is reported on all three visits, hence the
  // 3 at the end.
  EXPECT_EQ(callsTo(HostMethods::kImobileShowFullScreen), 0);
  model().userStatus.foxInitialization = true;
  enterTitle();
  enterTitle();  // every visit, returns from other menus included
  EXPECT_EQ(callsTo(HostMethods::kImobileShowFullScreen, build_settings::kImobileFullscreenSpotId), 2);
  EXPECT_EQ(callsTo(HostMethods::kSendScreen, "title"), 3);
}

TEST_F(TitleSceneTest, MainMusicStartsOnlyWhenNothingPlays) {
  const std::string characterMusic = "game_res/sound/bgm/bgm_chara_3.mp3";
  struct Case {
    const char* playing;  // null: silence
    std::string expectedMusic;
    size_t expectedStarts;
  };
  const Case cases[] = {
      {nullptr, "game_res/sound/bgm/bgm_main.mp3", 1},
      {"game_res/sound/bgm/bgm_chara_3.mp3", characterMusic, 0},
  };
  for (const Case& c : cases) {
    engine::AudioEngine& engine = engine::AudioEngine::getInstance();
    // Each case gets a new recording backend, and the pointer is renewed with it so that the
    // counts below come from the one in use.
    audio = &engine.useRecordingBackend();
    if (c.playing) engine.playBackgroundMusic(c.playing, true);
    // Forgets the start made just above, so that the calls counted afterwards are those of the
    // title alone.
    audio->clear();
    enterTitle();
    EXPECT_EQ(audio->callsOf("playMusic").size(), c.expectedStarts) << c.expectedMusic;
    EXPECT_EQ(engine.getMusicPath(), c.expectedMusic);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
  }
}

TEST_F(TitleSceneTest, VideoRewardWhileShownGivesPopupSoundGreyButtonAndGacha) {
  model().isVideoAdLoaded = true;
  // 250 coins are 50 below the price, so the gacha block starts hidden. The reward of 100 makes
  // 350, which is enough to bring it up without leaving the title.
  model().userStatus.coin = kPrice - 50;
  TitleScene* title = enterTitle();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(title->buttons().hasButton(TitleScene::kButtonMovie));
  EXPECT_FALSE(visible(title, "//gacha"));
  // Lets the entrance animation run out before the tap.
  harness.frames(40);
  tapNode(node(title, "//button_movie"));

  // The shell's reward and end of video, as the ad callback turns them into events.
  model().hasVideoAdReward = true;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // The reward event comes before the one for the end of the video, and the model's reward flag is
  // set before both. The title is given one frame to act on them, and the checks look at the state
  // after that frame.
  dispatcher->dispatchCustomEvent("adstirVideoOnReward");
  dispatcher->dispatchCustomEvent("adstirVideoOnFinished");
  // Emptied between the events and the frame, so the coin sound found below must have been played
  // during that frame.
  audio->clear();
  harness.frame();

  EXPECT_EQ(model().userStatus.coin, kPrice + 50);
  EXPECT_FALSE(model().getHasCallbackWatchVideoAd());
  engine::Node* popup = title->getChildByName("popupVideoAdIncentive");
  ASSERT_NE(popup, nullptr);
  auto* description = dynamic_cast<engine::Text*>(popup->findNode("//label_description"));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->getString(), "100コインプレゼント!");
  const auto effects = audio->playedEffects();
  EXPECT_NE(std::find(effects.begin(), effects.end(), "game_res/sound/se/se_coin_get.mp3"), effects.end());
  // The reward also starts the waiting time. The active panel gives way to the disabled one, whose
  // label shows the full interval of 30 minutes.
  EXPECT_FALSE(visible(title, "//panel"));
  EXPECT_TRUE(visible(title, "//panel_disabled"));
  auto* waiting = dynamic_cast<engine::Text*>(node(title, "//label_time"));
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->getString(), "あと30分");
  EXPECT_TRUE(visible(title, "//gacha")) << "the reward reaches the price";
  EXPECT_TRUE(title->buttons().hasButton(TitleScene::kButtonGacha));

  // Its close button plays the popup's exit and removes it.
  harness.frames(30);
  tapNode(popup->findNode("//button_close"));
  EXPECT_NE(title->getChildByName("popupVideoAdIncentive"), nullptr) << "still closing";
  harness.frames(30);
  EXPECT_EQ(title->getChildByName("popupVideoAdIncentive"), nullptr);
}

// The block needs step 4 and a loaded video. Once shown, the time since the last video decides
// whether it can be tapped: after 10 minutes it is grey with 20 left, and at exactly 30 minutes it
// is open again.
TEST_F(TitleSceneTest, VideoBlockFollowsTutorialLoadAndWaitingTime) {
  struct Case {
    int tutorialStep;
    bool loaded;
    int minutesSinceLastVideo;  // negative: never watched
    bool shown, bound, greyed;
  };
  const Case cases[] = {
      {3, true, -1, false, false, false},                                     // the gacha tutorial is not done yet
      {4, false, -1, false, false, false},                                    // no video has loaded since launch
      {4, true, -1, true, true, false},    {5, true, 10, true, false, true},  // 20 minutes still to wait
      {5, true, 30, true, true, false},
  };
  for (const Case& c : cases) {
    model().userStatus.tutorialStep = c.tutorialStep;
    model().isVideoAdLoaded = c.loaded;
    // The date is kept in seconds, with 0 standing for no video watched yet. The minutes are
    // therefore multiplied by 60 and taken from the present time.
    model().userStatus.lastWatchVideoAdDate =
        c.minutesSinceLastVideo < 0 ? 0 : static_cast<int>(engine::Clock::now()) - c.minutesSinceLastVideo * 60;
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    const std::string label =
        "step " + std::to_string(c.tutorialStep) + ", minutes " + std::to_string(c.minutesSinceLastVideo);
    EXPECT_EQ(visible(title, "//movie"), c.shown) << label;
    // A waiting block is visible but has no button registered, so shown and bound differ in the 10
    // minute case.
    EXPECT_EQ(title->buttons().hasButton(TitleScene::kButtonMovie), c.bound) << label;
    EXPECT_EQ(visible(title, "//panel_disabled"), c.greyed) << label;
    if (c.greyed) {
      EXPECT_EQ(dynamic_cast<engine::Text*>(node(title, "//label_time"))->getString(), "あと20分");
    }
  }
}

// The link alone decides whether the banner appears, and the picture decides only how it looks. A
// bad picture therefore costs a log line and leaves the layout's own picture on a banner that
// still works.
TEST_F(TitleSceneTest, BannerFollowsItsLinkAndPicture) {
  struct Case {
    const char* url;
    std::string picture;
    bool shown;
    bool masterPicture;
    bool logsFailure;
    const char* refusal = "";  // a line that tells why the picture is refused
  };
  const Case cases[] = {
      {"", reviewPictureBase64Text(), false, false, false},  // no link: no banner at all
      {"https://example.com/a", "", true, false, false},     // the layout's own picture
      {"https://example.com/b", "not a picture", true, false, true},
      {"https://example.com/c", reviewPictureBase64Text(), true, true, false},
      // Measured from its header and never decoded: the layout's picture stays.
      {"https://example.com/d", testing_support::base64Of(testing_support::pngDeclaring(30000, 30000)), true, false,
       true, "the title banner refused: it declares 30000 x 30000 pixels"},
  };
  // Each case decoded by the title itself, then decoded ahead as the loading screen asks for it.
  for (const bool ahead : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(ahead ? "decoded ahead" : "decoded by the title");
      model().words["banner_url"] = c.url;
      model().bannerImage = c.picture;
      // The decoded picture is cached under a fixed name. Left in place, the frame of an earlier
      // case would make the lookup below succeed for a case that has no usable picture.
      engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
      log.clear();
      host.clearCalls();
      // Has to run after the model's link and picture are set and before the title is entered. The
      // checks that follow are the same for both passes, so decoding ahead may change neither the
      // result nor the log lines.
      if (ahead) TitleScene::prepareBanner();
      TitleScene* title = enterTitle();
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(visible(title, "//banner_panel"), c.shown) << c.url;
      EXPECT_EQ(title->buttons().hasButton(TitleScene::kButtonBanner), c.shown) << c.url;
      EXPECT_EQ(log.contains("initWithImageData is failed"), c.logsFailure) << c.url;
      if (*c.refusal) {
        EXPECT_TRUE(log.contains(c.refusal)) << c.url;
      }
      engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("titleBanner");
      EXPECT_EQ(frame != nullptr, c.masterPicture) << c.url;
      // The button node is expected in the layout even when there is no link, as only its panel is
      // hidden then.
      auto* banner = dynamic_cast<engine::Button*>(node(title, "//banner"));
      ASSERT_NE(banner, nullptr);
      if (frame) {
        EXPECT_EQ(frame->getRect().size, engine::Size(555, 89));
        EXPECT_EQ(banner->getContentSize(), engine::Size(555, 89)) << "the button wears the master picture";
      }
      if (!c.shown) continue;
      harness.frames(40);
      tapNode(banner);
      // The host's calls were cleared at the start of the case, so exactly one launch with this
      // link belongs to this tap.
      EXPECT_EQ(callsTo(HostMethods::kLaunchBrowser, c.url), 1) << c.url;
      EXPECT_FALSE(title->getIsMovingScene()) << "the banner only opens the browser";
    }
  }
}

TEST_F(TitleSceneTest, MenuButtonsLeaveAfterTheExitAnimation) {
  // Enough coins for the gacha block, without which its button would not be there to tap.
  model().userStatus.coin = kPrice;
  struct Case {
    const char* path;
    SceneVane::kSceneType target;
  };
  const Case cases[] = {
      {"//button_start", SceneVane::kSceneStageSelect},
      {"//button_gacha", SceneVane::kSceneGacha},
      {"//button_serial", SceneVane::kSceneSCode},
      {"//button_setting", SceneVane::kSceneSetting},
  };
  for (const Case& c : cases) {
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    harness.frames(40);
    // Set to 0 so that the title's own scene type, found here later, can only come from the move
    // started by this tap.
    model().previousScene = 0;
    log.clear();
    engine::Node* button = node(title, c.path);
    tapNode(button);
    EXPECT_EQ(model().previousScene, 0) << c.path << ": nothing moves before the exit animation ends";
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(button)->isEnabled()) << c.path << " is locked meanwhile";
    harness.frames(30);
    EXPECT_EQ(model().previousScene, SceneVane::kSceneTitle) << c.path;
    // When the move succeeded, the title and its button belong to a scene that has been replaced,
    // so the remaining checks on them are skipped.
    const bool stayed = engine::Director::getInstance()->getRunningScene()->getSceneClassName() == "TitleScene";
    if (!stayed) continue;
    // A screen that does not exist yet cancels the move: the title must stay usable.
    EXPECT_TRUE(log.contains("no scene of type " + std::to_string(c.target))) << c.path;
    // After a cancelled move the title needs time to bring its menu back. Button, opacity and
    // moving flag must all return, or the player would be left on a faded or locked menu.
    harness.frames(40);
    EXPECT_TRUE(dynamic_cast<engine::Widget*>(button)->isEnabled()) << c.path;
    EXPECT_EQ(title->getChildByName("background")->findNode("//contents")->getOpacity(), 255) << c.path;
    EXPECT_FALSE(title->getIsMovingScene()) << c.path;
  }
}

// The first tap locks its own button and starts the exit. No frame is run between the taps, so the
// second one meets a title that is already leaving and must not change where it goes.
TEST_F(TitleSceneTest, TwoMenuTapsInOneFrameLeaveByTheFirst) {
  TitleScene* title = enterTitle();
  ASSERT_NE(title, nullptr);
  harness.frames(40);
  auto* serial = dynamic_cast<engine::Widget*>(node(title, "//button_serial"));
  auto* setting = dynamic_cast<engine::Widget*>(node(title, "//button_setting"));
  tapNode(serial);
  tapNode(setting);
  EXPECT_FALSE(serial->isEnabled());
  EXPECT_TRUE(setting->isEnabled()) << "the second tap is ignored";
  harness.frames(30);
  // Once another scene runs, both button pointers belong to the title that was left and must not
  // be read.
  if (engine::Director::getInstance()->getRunningScene()->getSceneClassName() != "TitleScene") return;
  EXPECT_TRUE(serial->isEnabled()) << "a cancelled move leaves no button locked";
  EXPECT_TRUE(setting->isEnabled());
}

TEST_F(TitleSceneTest, ScriptsOpenTheTitleByName) {
  // The registry finds scenes by name, so the names have to be entered before create is called.
  SceneTable::registerNames();
  engine::Scene* scene = engine::SceneRegistry::getInstance().create("title");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getSceneClassName(), "TitleScene");
  EXPECT_EQ(engine::SceneRegistry::getInstance().create("title", {"extra"}), nullptr) << "it takes no arguments";
}

// The button is locked when the video is requested and comes back by time alone, as no video event
// is sent here. It is still locked after 4.9 seconds and free after 4.9 + 0.2 = 5.1.
TEST_F(TitleSceneTest, MovieButtonStartsTheVideoAndComesBackAfterFiveSeconds) {
  model().isVideoAdLoaded = true;
  TitleScene* title = enterTitle();
  ASSERT_NE(title, nullptr);
  harness.frames(40);
  auto* button = dynamic_cast<engine::Widget*>(node(title, "//button_movie"));
  tapNode(button);
  EXPECT_EQ(callsTo(HostMethods::kShowAdstirVideo), 1);
  EXPECT_TRUE(title->getIsWaitingVideoAd());
  EXPECT_FALSE(button->isEnabled());
  harness.seconds(4.9f);
  EXPECT_FALSE(button->isEnabled());
  harness.seconds(0.2f);
  EXPECT_TRUE(button->isEnabled());
}

// The title and the popups over it drawn offscreen, as a person would look at them. The PNGs
// stay in the test's working directory for the eye; the checks read a few of their pixels.
class TitleLookTest : public TitleSceneTest {
 protected:
  // Adds the content the pictures need to the common setup: 1200 coins and a loaded video bring up
  // both blocks, and character 2 is the one the gacha popup is opened with.
  void SetUp() override {
    TitleSceneTest::SetUp();
    GameManager& m = model();
    m.words["banner_url"] = "https://example.com/campaign";
    m.words["tutorial_gacha"] = "ガチャでキャラクターをゲット!\n「これにする」をタップしよう";
    m.userStatus.coin = 1200;
    m.isVideoAdLoaded = true;
    m.gameMaster.reviewIncentiveCoin = 100;
    m.characters[2] = Character{
        2, "ピンキー", "ころころ転がる元気なボール。\nどこまでも跳ねていく。", "", "1.0.0", 1, "", false, 0, false};
    m.userCharacters[2] = UserCharacter{2, true, 1};
  }
  void TearDown() override {
    TitleSceneTest::TearDown();
    // Comes after the common teardown has reset the director, and replaces the offscreen renderer
    // so that it does not stay installed for later tests.
    engine::Director::getInstance()->setRenderBackend(std::make_unique<engine::NullRenderBackend>());
  }
  // The same steps as useWindow, but with a renderer that really draws, so that a frame can be
  // read back as pixels.
  static void useScreen(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderBackend(engine::SdlRenderBackend::createOffscreen(width, height));
    director->setDesignResolutionSize(960, 1704);
  }
  // The next frame as a picture, also kept as NAME in the working directory.
  engine::Image capture(const std::string& name) {
    const std::string file = dir.path() + name;
    engine::Image shot;
    // These checks do not stop the test, because a fatal assertion cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(harness.screenshot(file)) << name;
    EXPECT_TRUE(shot.initWithFile(file)) << name;
    std::error_code ignored;
    // The copy is only for looking at. Its error is dropped on purpose, so a working directory
    // that cannot be written to does not fail the test.
    std::filesystem::copy_file(file, name, std::filesystem::copy_options::overwrite_existing, ignored);
    return shot;
  }
  // The colour (0xRRGGBB) at a design point, y up.
  static uint32_t colourAt(const engine::Image& shot, engine::Vec2 design) {
    // Scales by the width and turns y over, as picture rows count from the top. In a 540 x 960
    // picture the scale is 0.5625, so design point (480, 852) is read at x = 270 and y = 959 - 479
    // = 480.
    const float scale = shot.getWidth() / 960.f;
    const int x = static_cast<int>(design.x * scale);
    const int y = shot.getHeight() - 1 - static_cast<int>(design.y * scale);
    // The shift drops the lowest byte of the pixel and leaves the three colour bytes that the
    // helpers below take apart.
    return shot.pixelAt(x, y) >> 8;
  }
  // Adds up the differences of red, green and blue, giving 0 for equal colours and at most 765.
  // For 0xFF0000 and 0xF00A00 it is 15 + 10 + 0 = 25.
  static int colourDistance(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0})
      sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
  }
  // Green must be bright and lead both other channels by more than 40. 0x50C850 passes with 200
  // against 80, while 0xB0C850 fails because 200 is not above 176 + 40.
  static bool greenish(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return g > 150 && g > r + 40 && g > b + 40;
  }
  // The start button's picture is seen on screen, a little left of its title.
  static void expectStartButtonDrawn(TitleScene* title, const engine::Image& shot) {
    engine::Node* start = node(title, "//button_start");
    ASSERT_NE(start, nullptr);
    const engine::Vec2 centre = start->getWorldCenter();
    EXPECT_TRUE(greenish(colourAt(shot, centre + engine::Vec2(-210, 0))))
        << std::hex << colourAt(shot, centre + engine::Vec2(-210, 0));
  }
};

TEST_F(TitleLookTest, TitleFitsTallAndShortWindows) {
  // With an interval of 30 minutes, the 60 of the tall window leave the video available and the 10
  // of the short one keep it waiting, so the two pictures cover both states of the block.
  const struct {
    int height;
    int minutesSinceLastVideo;  // the short one also shows the video block waiting
    const char* file;
  } screens[] = {{960, 60, "title_960.png"}, {900, 10, "title_900.png"}};
  for (const auto& screen : screens) {
    useScreen(540, screen.height);
    model().userStatus.lastWatchVideoAdDate =
        static_cast<int>(engine::Clock::now()) - screen.minutesSinceLastVideo * 60;
    TitleScene* title = enterTitle();
    ASSERT_NE(title, nullptr);
    harness.frames(45);
    const engine::Image shot = capture(screen.file);
    expectStartButtonDrawn(title, shot);
    // Nothing of the banner is cut by the top of the window.
    engine::Node* banner = node(title, "//banner");
    // Centre plus half the height gives the banner's upper edge in design units, the same units as
    // the visible height it is compared with.
    const float top = banner->getWorldCenter().y + banner->getContentSize().height / 2;
    EXPECT_LT(top, engine::Director::getInstance()->getVisibleSize().height) << screen.file;
  }
}

TEST_F(TitleLookTest, PopupsOverTheTitle) {
  useScreen(540, 960);
  TitleScene* title = enterTitle();
  ASSERT_NE(title, nullptr);
  harness.frames(45);
  // Taken before a popup is opened, as the reference for each comparison below. The title must
  // have finished its entrance by then, or its own movement would count as a difference.
  const engine::Image plain = capture("title_plain.png");
  // Each popup is drawn over the title: its buttons show other colours than the plain title there.
  const auto expectDrawnOver = [&](const engine::Image& shot, const char* popupName,
                                   std::initializer_list<const char*> buttons) {
    engine::Node* popup = title->getChildByName(popupName);
    ASSERT_NE(popup, nullptr) << popupName;
    for (const char* path : buttons) {
      engine::Node* button = popup->findNode(path);
      ASSERT_NE(button, nullptr) << popupName << " " << path;
      const engine::Vec2 centre = button->getWorldCenter();
      // Compares the same point in both pictures. The limit of 60 over three channels keeps small
      // colour changes from passing as a drawn button.
      EXPECT_GT(colourDistance(colourAt(plain, centre), colourAt(shot, centre)), 60)
          << popupName << " " << path << std::hex << ": " << colourAt(shot, centre);
    }
  };

  title->showVideoAdIncentivePopup();
  harness.frames(30);
  expectDrawnOver(capture("popup_video_reward.png"), "popupVideoAdIncentive", {"//button_close"});
  // Each popup is taken away before the next one opens, so that a picture shows only the popup it
  // is meant to check.
  title->getChildByName("popupVideoAdIncentive")->removeFromParent();

  title->showReviewIncentivePopup();
  harness.frames(30);
  expectDrawnOver(capture("popup_review_reward.png"), "popupReviewIncentive", {"//button_close"});
  title->getChildByName("popupReviewIncentive")->removeFromParent();

  model().userStatus.tutorialStep = 3;  // the gacha tutorial adds its dialog and hand
  title->addGachaPopup(2, nullptr);
  harness.frames(45);
  expectDrawnOver(capture("popup_gacha.png"), "popupGacha", {"//button_select", "//button_close"});
  EXPECT_NE(title->getChildByName("tutorialDialog"), nullptr);
  EXPECT_NE(title->getChildByName("tutorialHand"), nullptr);
  // Dialog and hand are children of the title and not of the popup, so removing the popup alone
  // would leave them in the pictures that follow.
  for (const char* name : {"popupGacha", "tutorialDialog", "tutorialHand"})
    title->getChildByName(name)->removeFromParent();

  engine::Node* warning = model().getNodeFromCachedCsbData("common_popup.csb");
  // Half the design width and half the visible height put the popup in the middle of the window.
  // The test places this one itself because it builds it straight from the layout.
  warning->setPosition(480, engine::Director::getInstance()->getVisibleSize().height / 2);
  title->addChild(warning, 100, "popupWarning");
  CsbUtil::attachText(warning, "//label_description",
                      "前のエリアで\nあと3ステージクリアすれば\nこのエリアが解放されます");
  CsbUtil::playCsbAnimation("common_popup.csb", warning, "show", false, nullptr);
  harness.frames(30);
  expectDrawnOver(capture("popup_common.png"), "popupWarning", {"//button_close"});
  warning->removeFromParent();

  title->commonShare(SceneVane::kShareTwitter, nullptr);
  harness.frames(40);
  expectDrawnOver(capture("popup_share_alert.png"), "common_share_alert",
                  {"//alert_button_cancel", "//alert_button_send"});
}

TEST_F(TitleLookTest, LoadingScreenAnimates) {
  useScreen(540, 960);
  engine::Scene* scene = engine::Scene::create();
  engine::Node* loading = model().getNodeFromCachedCsbData("loading.csb");
  scene->addChild(loading, 0, "background");
  engine::Director::getInstance()->runWithScene(scene);
  CsbUtil::playCsbAnimation("loading.csb", loading, "", true, nullptr);
  // One frame is run before the starting height is read, so that the animation has already placed
  // the ball and the comparison measures its movement.
  harness.frame();
  const float start = loading->findNode("//ball_0")->getPositionY();
  harness.frames(5);
  EXPECT_GT(loading->findNode("//ball_0")->getPositionY(), start) << "the first ball is on its way up";
  // The first (yellow) ball is drawn where it has risen to.
  const uint32_t ball = colourAt(capture("loading.png"), loading->findNode("//ball_0")->getWorldCenter());
  const int r = (ball >> 16) & 0xFF, g = (ball >> 8) & 0xFF, b = ball & 0xFF;
  // Yellow is tested as strong red and green with clearly less blue, which leaves room for shading
  // on the ball.
  EXPECT_TRUE(r > 200 && g > 170 && b < 140) << std::hex << ball;
}

}  // namespace
