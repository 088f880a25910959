/*
 * Plays named animations and frame ranges of a timeline on a node tree and checks the panel's
 * opacity and the end callbacks. The layout is parsed from a string and cached under a file name,
 * which the play calls then use to find it. Time moves only when a test runs director frames, one
 * timeline frame for each, so ends and laps fall on countable frames.
 */
#include <gtest/gtest.h>

#include "SceneBase/CsbUtil.h"
#include "layout/LayoutReader.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using engine::Node;

namespace {

// The cache key shared by loading, playing and removal.
constexpr const char* kFile = "sceneutil_popup_test.csb";

// "show" fades the panel in over frames 0..20, "hide" fades it out over 30..60.
constexpr const char* kLayout = R"({
  "root": {"type": "Node", "name": "popup", "children": [{"type": "Node", "name": "panel"}]},
  "timeline": {
    "duration": 60,
    "animations": [{"name": "show", "start": 0, "end": 20}, {"name": "hide", "start": 30, "end": 60}],
    "tracks": [{"node": "panel", "property": "opacity", "frames": [
      {"frame": 0, "value": 0}, {"frame": 20, "value": 255}, {"frame": 30, "value": 255}, {"frame": 60, "value": 0}]}]
  }
})";

class CsbAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director_ = engine::Director::getInstance();
    director_->reset();
    std::string error;
    ASSERT_TRUE(engine::LayoutReader::getInstance().loadFromString(kLayout, kFile, &error)) << error;
    director_->runWithScene(engine::Scene::create());
    popup_ = Node::create();
    panel_ = Node::create();
    // The track finds its node by this name; with another name the opacity would never move.
    panel_->setName("panel");
    popup_->addChild(panel_);
    director_->getRunningScene()->addChild(popup_);
  }
  void TearDown() override {
    // The reader is a singleton, so the layout would otherwise stay cached for later tests.
    engine::LayoutReader::getInstance().removeFromCache(kFile);
    director_->reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director_->mainLoop(1.f / 60);
  }
  engine::Director* director_ = nullptr;
  Node* popup_ = nullptr;
  Node* panel_ = nullptr;
};

TEST_F(CsbAnimationTest, ShowInterruptsARunningHideAndStartsFromFrameZero) {
  int hideEnded = 0, showEnded = 0;
  CsbUtil::playCsbAnimation(kFile, popup_, "hide", false, [&] { ++hideEnded; });
  frames(15);
  // Fifteen frames into a fade of thirty the opacity is near the middle. Strict bounds prove it is
  // under way without fixing the rounding.
  ASSERT_GT(panel_->getOpacity(), 0);
  ASSERT_LT(panel_->getOpacity(), 255);

  CsbUtil::playCsbAnimation(kFile, popup_, "show", false, [&] { ++showEnded; });
  EXPECT_EQ(panel_->getOpacity(), 0);  // frame 0, before any frame has passed
  // Enough for the 20 frames of show and for the 15 that hide had left, so a hide still running
  // would have called back too.
  frames(40);
  EXPECT_EQ(panel_->getOpacity(), 255);
  EXPECT_EQ(showEnded, 1);
  EXPECT_EQ(hideEnded, 0);
}

TEST_F(CsbAnimationTest, LoopingFrameRangeCallsBackOnEveryLap) {
  int laps = 0;
  CsbUtil::playCsbAnimationByFrame(kFile, popup_, 0, 10, true, [&] { ++laps; });
  frames(35);
  // A lap is 10 frames, so 35 frames complete three and leave the fourth half done.
  EXPECT_EQ(laps, 3);
}

TEST_F(CsbAnimationTest, EmptyNamePlaysTheWholeTimelineAndTargetPathsThatMissDoNothing) {
  int ended = 0;
  // Shares its counter with the call below, so a callback run for the missing target would spoil
  // both counts.
  CsbUtil::playTargetCsbAnimation(kFile, director_->getRunningScene(), "//absent", "show", false, [&] { ++ended; });
  CsbUtil::playCsbAnimation(kFile, popup_, "", false, [&] { ++ended; });
  // The timeline lasts 60 frames: after 59 it is still running, and two more carry it past the
  // end.
  frames(59);
  EXPECT_EQ(ended, 0);
  frames(2);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(panel_->getOpacity(), 0);  // the last frame of the whole timeline
}

}  // namespace
