/*
 * Runs short text scripts against a small live scene and checks what runText returns (0 when the
 * script passes, 1 when it fails), the text of lastFailure and the state left in the director and
 * clock. The fixture builds the scene before each test, since paths such as //panel are looked up
 * in the scene the director is running. Steps act through a harness the tests share with the
 * runner. Two plain tests cover the word splitter and the command line flags without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CommandLine.h"
#include "Harness.h"
#include "ScriptRunner.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/SceneRegistry.h"

using namespace engine;

namespace {
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The panel is 100 by 100 at the origin, inside holder, so its centre is 50 50 and both //panel
  // and //holder//panel lead to it.
  void SetUp() override {
    Director::getInstance()->reset();
    Scene* scene = Scene::create();
    LayerColor* panel = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    panel->setName("panel");
    Node* holder = Node::create();
    holder->setName("holder");
    holder->addChild(panel);
    scene->addChild(holder);
    Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override {
    Director::getInstance()->reset();
    // A clock step pins a process-wide time, so the system clock is put back; later tests would
    // otherwise see the pinned one.
    Clock::useSystem();
  }
  testing_support::TempWritableDir dir;
  Harness harness;
  // Declared after harness, because members are built in order and the runner needs the harness at
  // construction.
  ScriptRunner runner{harness};
};
}  // namespace

TEST_F(ScriptRunnerTest, StepsRunInOrderAndQuitStops) {
  int custom = 0;
  runner.registerStep("poke", [&](const std::vector<std::string>& args, std::string&) {
    custom += static_cast<int>(args.size());
    return true;
  });
  std::string shot = dir.path() + "shot.png";
  EXPECT_EQ(runner.runText("frames 2\nwait 0.5 # comment\ntap 10 10\ntap //panel\n"
                           "drag 0 0 50 50 3\nstroke 0 0 10 10 20 20\nhold //panel 0.1\n"
                           "expect node //panel visible\nexpect node holder\n"
                           "screenshot " +
                           shot + "\npoke \"a b\" c\nquit\npoke never\n"),
            0);
  // Two words came from the one poke that ran: "a b" counts as one and the step name is not
  // passed. The poke after quit would have made it 3.
  EXPECT_EQ(custom, 2);
  EXPECT_TRUE(runner.quitRequested());
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheRun) {
  struct Case {
    const char* script;
  };
  const Case cases[] = {
      {"frames 1\nfly 1 2\n"},               // unknown step
      {"tap //nothing_here\n"},              // a path that matches nothing
      {"expect node //panel hidden\n"},      // wrong visibility
      {"expect scene GameScene\n"},          // wrong scene
      {"expect text //panel \"hello\"\n"},   // a node without text
      {"frames many\n"},                     // bad number
      {"drag 1 2 3\n"},                      // too few coordinates
      {"tap \"unterminated\n"},              // open quote
      {"clock 2024-13-45 99:00:00 junk\n"},  // not a time
      {"open no_such_scene\n"},              // an unregistered scene
  };
  for (const Case& c : cases) {
    // A new runner for each script, so no state of a failed run carries over; the harness and
    // scene are shared.
    ScriptRunner fresh(harness);
    EXPECT_EQ(fresh.runText(c.script), 1) << c.script;
  }
}

TEST_F(ScriptRunnerTest, OpenRunsARegisteredScene) {
  Scene* opened = nullptr;
  SceneRegistry::getInstance().add("test_scene", [&] { return opened = Scene::create(); });
  ASSERT_EQ(runner.runText("open test_scene\n"), 0);
  EXPECT_EQ(Director::getInstance()->getRunningScene(), opened);
}

TEST_F(ScriptRunnerTest, ClockStepPinsTimeThatMovesWithFrames) {
  ASSERT_EQ(runner.runText("clock 2026-01-01 00:00:00\nwait 2\n"), 0);
  std::time_t start = 0;
  ASSERT_TRUE(Clock::parseLocal("2026-01-01 00:00:00", &start));
  // Exact equality holds because the pinned clock moves with the frames that wait runs, not with
  // real time: two seconds of frames add 2. The script and parseLocal both read the text as local
  // time, so the time zone does not matter.
  EXPECT_EQ(Clock::now(), start + 2);
}

TEST(ScriptWordsTest, QuotesKeepBlanksAndCommentsEndTheLine) {
  std::vector<std::string> words;
  std::string error;
  ASSERT_TRUE(ScriptRunner::splitWords("expect text //label \"コイン 100\" # trailing", words, error));
  EXPECT_EQ(words, (std::vector<std::string>{"expect", "text", "//label", "コイン 100"}));
  // Once C++ has read its own escapes, the script holds \" inside a quoted word: each becomes a
  // plain quote, and the # between the outer quotes starts no comment. Only the two new words are
  // expected, so splitWords must replace what the vector held before.
  ASSERT_TRUE(ScriptRunner::splitWords("type \"say \\\"hi\\\" # not a comment\"", words, error));
  EXPECT_EQ(words, (std::vector<std::string>{"type", "say \"hi\" # not a comment"}));
  EXPECT_FALSE(ScriptRunner::splitWords("tap \"open", words, error));
}

TEST(CommandLineTest, FlagsAndTheirErrors) {
  CommandLine ok;
  std::string error;
  ASSERT_TRUE(ok.parse({"--headless", "--script", "a.txt", "--data-dir", "d", "--resources", "r", "--file-host",
                        "file:///x/", "--window", "720x1280", "--stage", "12"},
                       error));
  EXPECT_EQ(ok.stage, 12);
  EXPECT_TRUE(ok.headless);
  EXPECT_EQ(ok.scriptPath, "a.txt");
  EXPECT_EQ(ok.windowWidth, 720);
  EXPECT_EQ(ok.windowHeight, 1280);

  // The right form is not enough: 10x10 is refused as a window size, a flag is not taken as the
  // value of --data-dir, stage 0 is out of range, and 3x has text after its number.
  const std::vector<std::vector<std::string>> bad = {
      {"--fullscreen"}, {"--script"},     {"--window", "big"}, {"--window", "10x10"}, {"--data-dir", "--headless"},
      {"--stage", "0"}, {"--stage", "3x"}};
  for (const auto& args : bad) {
    CommandLine c;
    error.clear();
    EXPECT_FALSE(c.parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// Repeated names are told apart by chaining; a hidden node is never tapped through.
TEST_F(ScriptRunnerTest, ChainedPathsSearchUnderThePreviousMatchAndHiddenNodesAreNotTapped) {
  Scene* scene = Director::getInstance()->getRunningScene();
  Node* second = Node::create();
  second->setName("second");
  LayerColor* panel = LayerColor::create(Color4B(0, 255, 0, 255), 50, 50);
  panel->setName("panel");
  second->addChild(panel);
  scene->addChild(second);
  EXPECT_EQ(harness.findNode("//second//panel"), panel);
  EXPECT_EQ(harness.findNode("second//panel"), panel);
  EXPECT_NE(harness.findNode("//panel"), panel) << "the first match in child order";
  EXPECT_EQ(harness.findNode("//holder//second"), nullptr);
  EXPECT_EQ(harness.findNode(""), nullptr);

  EXPECT_EQ(runner.runText("tap //second//panel\n"), 0);
  // Only the parent is hidden and the panel's own flag is left alone, so a node must count as
  // hidden when an ancestor is.
  second->setVisible(false);
  testing_support::LogCapture log;
  EXPECT_EQ(runner.runText("tap //second//panel\n"), 1);
  EXPECT_EQ(runner.runText("expect node //second//panel hidden\n"), 0);
}

// A step never reports success for input the game did not get: touches under something that
// covers them, frames while the app is in the background, a step after which a check fails.
TEST_F(ScriptRunnerTest, StepsTheGameWouldNotGetFailAtOnceNamingWhy) {
  struct Case {
    const char* script;
    bool covered;
    bool background;
    const char* failure;  // "" when the script passes
  };
  const Case cases[] = {
      {"tap 10 10\n", false, false, ""},
      {"tap 10 10\n", true, false, "tap failed: the overlay covers 10 10"},
      {"stroke 10 10 500 500\n", true, false, "stroke failed: the overlay covers 10 10"},
      {"drag 10 10 500 500\n", true, false, "drag failed: the overlay covers 10 10"},
      {"hold //holder//panel 1\n", true, false, "hold failed: the overlay covers 50 50"},
      {"expect node //panel\n", true, true, ""},
      {"frames 2\n", false, true, "frames failed: the game is in the background"},
      {"wait 1\n", false, true, "wait failed: the game is in the background"},
      {"tap 10 10\n", false, true, "tap failed: the game is in the background"},
  };
  int touches = 0;
  harness.addTouchObserver([&touches](int, bool, const Vec2&) { ++touches; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    touches = 0;
    // An empty string means nothing covers the point; other text becomes the reason the step fails
    // with. The hold on the panel is asked about 50 50, the panel's centre.
    harness.setCoverCheck([&c](const Vec2& p, const Node*) {
      return c.covered ? formatString("the overlay covers %.0f %.0f", p.x, p.y) : std::string();
    });
    if (c.background) Director::getInstance()->stopAnimation();
    testing_support::LogCapture log;
    const bool passes = *c.failure == '\0';
    EXPECT_EQ(runner.runText(c.script), passes ? 0 : 1);
    if (!passes) {
      EXPECT_NE(runner.lastFailure().find(c.failure), std::string::npos) << runner.lastFailure();
      EXPECT_EQ(touches, 0) << "the refused step touched nothing";
    }
    // Both conditions are undone before the next case: a stopped director would refuse its input,
    // and the cover check refers to this iteration's c.
    Director::getInstance()->startAnimation();
    harness.setCoverCheck(nullptr);
  }
}

TEST_F(ScriptRunnerTest, AStepCheckFailsTheStepAfterWhichItFails) {
  int steps = 0;
  runner.setStepCheck([&steps] { return ++steps == 2 ? std::string("the check broke") : std::string(); });
  testing_support::LogCapture log;
  EXPECT_EQ(runner.runText("frames 1\nframes 1\nframes 1\n"), 1);
  EXPECT_NE(runner.lastFailure().find("script:2: frames failed: the check broke"), std::string::npos)
      << runner.lastFailure();
}

TEST_F(ScriptRunnerTest, ExpectNoNode) {
  testing_support::LogCapture log;
  EXPECT_EQ(runner.runText("expect no node //nothing\n"), 0);
  EXPECT_EQ(runner.runText("expect no node //panel\n"), 1);
  EXPECT_NE(runner.lastFailure().find("there is a node at //panel"), std::string::npos);
}
