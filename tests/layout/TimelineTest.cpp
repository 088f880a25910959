/*
 * Plays the animations of one small popup layout on a running scene and checks opacity,
 * visibility, position and callbacks after an exact number of frames. A timeline is created from
 * the file, told what to play and then run as an action on the root of a node tree, where its
 * tracks find their nodes by name. Nothing moves between calls to frames(), so each expected value
 * can be worked out from the key frames.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "TestSupport.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// "popup" fades in over "show" (0-10), out over "hide" (20-30); "loop" (40-44) moves it.
const char* kPopup = R"({
  "root": {"type": "Node", "name": "popup_root", "children": [
    {"type": "Node", "name": "popup", "opacity": 128}
  ]},
  "timeline": {
    "duration": 50,
    "animations": [{"name": "show", "start": 0, "end": 10}, {"name": "hide", "start": 20, "end": 30},
                   {"name": "loop", "start": 40, "end": 44}],
    "tracks": [
      {"node": "popup", "property": "opacity",
       "frames": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}, {"frame": 20, "value": 255},
                  {"frame": 30, "value": 0}]},
      {"node": "popup", "property": "visible", "frames": [{"frame": 0, "value": true}, {"frame": 30, "value": false}]},
      {"node": "popup", "property": "position", "frames": [{"frame": 40, "value": [0, 0]}, {"frame": 44, "value": [40, 0]}]}
    ]
  }
})";

class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    resources.write("popup.csb", kPopup);
    Director::getInstance()->runWithScene(Scene::create());
    root = LayoutReader::getInstance().createNode("popup.csb");
    Director::getInstance()->getRunningScene()->addChild(root);
    popup = root->findNode("//popup");
    // A fatal failure in SetUp skips the test body, so the tests can use popup without checking
    // it.
    ASSERT_NE(popup, nullptr);
  }
  void TearDown() override { Director::getInstance()->reset(); }

  // Each call makes a new timeline and leaves those already running on root alone; a test that
  // wants to interrupt them has to stop them itself. The callback is optional.
  ActionTimeline* play(const std::string& name, bool loop, std::function<void()> onLast = nullptr) {
    ActionTimeline* t = LayoutReader::getInstance().createTimeline("popup.csb");
    t->play(name, loop);
    t->setLastFrameCallFunc(std::move(onLast));
    root->runAction(t);
    return t;
  }
  // One step of 1/60 s moves a timeline on by one frame, so n is also a number of timeline frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.f / 60);
  }

  layout_test::TempResources resources;
  Node* root = nullptr;
  Node* popup = nullptr;
};

TEST_F(TimelineTest, ShowInterruptsARunningHideAndStartsFromFrameZero) {
  play("show", false);
  // "show" needs 10 frames, so it is over and the popup opaque before "hide" begins.
  frames(12);
  play("hide", false);
  // Takes "hide" from frame 20 to 25, half way through the fade, so that there is something to
  // interrupt.
  frames(5);
  ASSERT_LT(popup->getOpacity(), 255);
  ASSERT_GT(popup->getOpacity(), 0);

  // What a new "show" does: stop what runs, pin frame 0, then play.
  root->stopAllActions();
  ActionTimeline* first = LayoutReader::getInstance().createTimeline("popup.csb");
  first->gotoFrameAndPlay(0, 0, false);
  root->runAction(first);
  play("show", false);
  // No frame has run since, so the opacity of frame 0 is applied when the action starts and not at
  // the next step.
  EXPECT_EQ(popup->getOpacity(), 0);
  frames(30);  // long past where the hide would have ended
  EXPECT_EQ(popup->getOpacity(), 255);
  EXPECT_TRUE(popup->isVisible());
}

TEST_F(TimelineTest, FrameRangePlaysOnlyThoseFramesAndInterpolates) {
  ActionTimeline* t = LayoutReader::getInstance().createTimeline("popup.csb");
  RefPtr<ActionTimeline> kept(t);  // read after the manager drops it
  t->gotoFrameAndPlay(20, 25, false);
  root->runAction(t);
  // The value of frame 20. It also rules out that the 128 below is just the opacity the layout
  // file gave the node.
  EXPECT_EQ(popup->getOpacity(), 255);
  frames(5);
  EXPECT_EQ(t->getCurrentFrame(), 25);
  // Frame 25 is 5 of 10 frames into the fade: 255 times 0.5 is 127.5.
  EXPECT_EQ(popup->getOpacity(), 128);  // half way from 255 to 0, rounded
  frames(10);
  EXPECT_EQ(popup->getOpacity(), 128);  // it stopped at 25
  EXPECT_TRUE(t->isDone());
}

// A lap from 40 to 44 takes four steps, because its last frame and the first of the next lap share
// one step. The callback thus comes at steps 4, 8, 12 and so on.
TEST_F(TimelineTest, LastFrameCallbackRunsOnEveryLapWhenLooping) {
  int laps = 0;
  play("loop", true, [&laps] { ++laps; });
  frames(4);
  EXPECT_EQ(laps, 1);
  EXPECT_FLOAT_EQ(popup->getPositionX(), 40);
  frames(1);
  EXPECT_FLOAT_EQ(popup->getPositionX(), 10);  // back at the first frame of the lap, one frame on
  frames(3);
  EXPECT_EQ(laps, 2);
  frames(40);
  // 4 + 1 + 3 + 40 makes 48 steps, and 48 / 4 is 12 laps.
  EXPECT_EQ(laps, 12);
}

TEST_F(TimelineTest, OnceCallsBackOnceAndEnds) {
  int calls = 0;
  play("show", false, [&calls] { ++calls; });
  frames(30);
  EXPECT_EQ(calls, 1);
  // A finished timeline is also removed from its node.
  EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, AnUnknownAnimationIsLoggedWithTheFileAndDoesNothing) {
  testing_support::LogCapture logs;
  int calls = 0;
  play("no_such", false, [&calls] { ++calls; });
  frames(3);
  EXPECT_TRUE(logs.contains("popup.csb"));
  EXPECT_TRUE(logs.contains("no_such"));
  EXPECT_EQ(calls, 0);
  // Still the opacity from the layout file, so no track was applied.
  EXPECT_EQ(popup->getOpacity(), 128);
}

// Two trees built from popup.csb are in the scene at once. The timeline acts on the one whose root
// it runs on, although the node names are equal in both.
TEST_F(TimelineTest, AnInstancedFileRunsItsOwnTimelineOnTheInstance) {
  resources.write("outer.csb", R"({"root": {"type": "Node", "children": [
      {"type": "Instance", "name": "inner", "file": "popup.csb", "position": [5, 6]}]}})");
  Node* outer = LayoutReader::getInstance().createNode("outer.csb");
  Director::getInstance()->getRunningScene()->addChild(outer);
  Node* instance = outer->findNode("//inner");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->getPosition(), Vec2(5, 6));
  ActionTimeline* t = LayoutReader::getInstance().createTimeline("popup.csb");
  t->play("hide", false);
  instance->runAction(t);
  // Ten frames take "hide" from 20 to 30, where opacity reaches 0 and the visible track turns
  // false.
  frames(10);
  EXPECT_EQ(instance->findNode("//popup")->getOpacity(), 0);
  EXPECT_FALSE(instance->findNode("//popup")->isVisible());
  EXPECT_EQ(popup->getOpacity(), 128);  // the other tree is untouched
}

}  // namespace
