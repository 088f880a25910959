#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "ScriptRunner.h"
#include "SolutionFile.h"
#include "SolutionScriptSteps.h"
#include "TestSupport.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/SceneRegistry.h"

namespace {
// The field of a 540x960 window: the design is 960 wide, the band 360 < y < 1416.
const SolutionFile::Field kField{engine::Size(960, 1706.67f), 360, 1416};

const char* const kGood =
    "# Stage 7: one line, then the drop.\n"
    "wait 3\n"
    "\n"
    "open stage 7\n"
    "frames 30\n"
    "stroke 100 400 500 1400 959 361\n"
    "tap //button_drop\n"
    "quit\n"
    "stroke 10 10 20 20\n";
}  // namespace

TEST(SolutionFileTest, ReadsTheStageAndRunsFromItsOpenLineUpToQuit) {
  SolutionFile solution;
  std::string error;
  ASSERT_TRUE(solution.parse(kGood, "stage_07.script", kField, error)) << error;
  EXPECT_EQ(solution.stageName(), "stage 7");
  EXPECT_EQ(solution.openLine(), 4);
  EXPECT_EQ(solution.endLine(), 8);
  // Earlier lines are left empty so that the runner numbers the others as the file does.
  EXPECT_EQ(solution.textFrom(4),
            "\n\n\nopen stage 7\nframes 30\nstroke 100 400 500 1400 959 361\ntap //button_drop\n");
  EXPECT_EQ(solution.textFrom(1).substr(0, 36), "# Stage 7: one line, then the drop.\n");
}

TEST(SolutionFileTest, MistakesNameTheFileTheLineAndTheStage) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"wait 3\nframes 30\n", "f.script: opens no stage"},
      {"open gallery\n", "f.script:1: a solution opens a stage"},
      {"open stage 0\n", "f.script:1: a solution opens a stage"},
      {"open stage 2\nframes 9\nopen event 1\n", "f.script:3: opens event 1 after stage 2 (line 1)"},
      {"open stage 2\nstroke 400 500 1000 600\n", "f.script:2: stroke point 2 (1000, 600) is off the screen"},
      {"open event 3\nstroke 400 500 500 1420\n",
       "f.script:2: stroke point 2 (500, 1420) lies outside the drawable band (360 < y < 1416) (event 3): "
       "the line would break there"},
      // A stroke from below the field draws nothing until it comes in: the designer's slip.
      {"open stage 5\nstroke 440 300 500 930\n",
       "f.script:2: stroke point 1 (440, 300) lies outside the drawable band (360 < y < 1416) (stage 5): "
       "the line would start only where it enters the field"},
      {"open stage 5\nstroke 440 360 500 930\n", "f.script:2: stroke point 1 (440, 360) lies outside"},
      {"open stage 5\ndrag 440 500 500 200 4\n", "f.script:2: drag point 2 (500, 200) lies outside"},
      {"open stage 5\ntap 480 -2\n", "f.script:2: tap point 1 (480, -2) is off the screen"},
      {"open stage 5\nhold 480 1800 0.5\n", "f.script:2: hold point 1 (480, 1800) is off the screen"},
      {"open stage 5\ntap \"open\n", "f.script:2: unclosed quote"},
  };
  for (const Case& c : cases) {
    SolutionFile solution;
    std::string error;
    EXPECT_FALSE(solution.parse(c.text, "f.script", kField, error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "\n  got: " << error;
  }
}

// A tap on the field's edge or below it draws nothing and is no mistake; taps on paths name no
// point.
TEST(SolutionFileTest, TapsNeedOnlyTheScreen) {
  SolutionFile solution;
  std::string error;
  EXPECT_TRUE(
      solution.parse("open stage 1\ntap 480 100\ntap //button_drop\nhold //button_drop 1\n", "f.script", kField, error))
      << error;
}

namespace {
class SolutionStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::Scene* scene = engine::Scene::create();
    panel = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 40, 40);
    panel->setName("panel");
    scene->addChild(panel);
    engine::Director::getInstance()->runWithScene(scene);
    registerSolutionScriptSteps(runner, harness);
  }
  void TearDown() override { engine::Director::getInstance()->reset(); }
  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
  // The line that ended the run, as the runner printed it.
  std::string failureOf(const std::string& script, const std::string& name) {
    EXPECT_EQ(runner.runText(script, name), 1) << script;
    return runner.lastFailure();
  }
  testing_support::TempWritableDir dir;
  testing_support::LogCapture log;
  Harness harness;
  ScriptRunner runner{harness};
  engine::Node* panel = nullptr;
};
}  // namespace

TEST_F(SolutionStepTest, PlayNeedsAFileAndAStageOpenedByTheMenus) {
  const std::string outer = dir.path() + "scripts/outer.script";
  write(outer, "");
  write(dir.path() + "solutions/stage_01.script", "wait 1\nopen stage 1\nframes 2\n");
  EXPECT_EQ(failureOf("play ../solutions/nothing.script\n", outer),
            outer + ":1: play failed: cannot read the solution " + dir.path() + "solutions/nothing.script");
  // The file is found from the folder of the script that names it; no stage is open here.
  EXPECT_NE(failureOf("play ../solutions/stage_01.script\n", outer).find("play failed: no stage is open"),
            std::string::npos);
}

// `whole` runs the file's own open line; the failure names the stage and the solution's line.
TEST_F(SolutionStepTest, AWholeSolutionThatFailsNamesItsStageFileAndLine) {
  const std::string solution = dir.path() + "stage_04.script";
  write(solution, "# no stage can open here\nopen stage 4\nframes 2\n");
  const std::string failure = failureOf("play " + solution + " whole\n", "outer.script");
  EXPECT_EQ(
      failure.rfind(
          "outer.script:1: play failed: stage 4 not cleared: " + solution + ":2: open failed: no scene named stage", 0),
      0u)
      << failure;
}

// A quit ends the solution, not the run playing it; a solution that ends without the success
// popup fails at its end.
TEST_F(SolutionStepTest, ASolutionEndsAtItsQuitAndMustEndCleared) {
  engine::SceneRegistry::getInstance().add("event",
                                           [](const engine::SceneRegistry::Args&) { return engine::Scene::create(); });
  const std::string solution = dir.path() + "event_04.script";
  write(solution, "open event 4\nframes 1\nquit\nframes 1\n");
  const std::string failure = failureOf("play " + solution + " whole\nframes 1\n", "outer.script");
  EXPECT_EQ(
      failure.rfind("outer.script:1: play failed: event 4 not cleared: " + solution + ":3: the solution ended on ", 0),
      0u)
      << failure;
  EXPECT_FALSE(runner.quitRequested());
}

TEST_F(SolutionStepTest, AwaitWaitsForAShownNodeWithinItsTime) {
  EXPECT_EQ(runner.runText("await //panel\n"), 0);
  panel->setVisible(false);
  EXPECT_EQ(failureOf("await //panel 0.1\n", "s"),
            "s:1: await failed: //panel takes no touches within 0.1 s (it is hidden)");
  EXPECT_EQ(failureOf("await //nothing 0.1\n", "s"),
            "s:1: await failed: //nothing takes no touches within 0.1 s (there is none)");
  EXPECT_EQ(failureOf("await //panel 0\n", "s"), "s:1: await failed: usage: await PATH [SECONDS]");
}
