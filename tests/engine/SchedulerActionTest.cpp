/*
 * Runs a live scene in steps of a sixtieth of a second and checks what timers, actions, pausing
 * and scene changes have done after a counted number of frames. Nodes made by addNode hang under
 * the running scene, so the director's main loop reaches them. The frame counts stop a little
 * before or after the moment under test, because sixtieths summed as floats need not land on it
 * exactly.
 */
#include <gtest/gtest.h>

#include "SceneTest.h"

#include "actions/ActionManager.h"
#include "actions/CompositeActions.h"
#include "actions/EaseActions.h"
#include "actions/InstantActions.h"
#include "input/EventDispatcher.h"
#include "actions/IntervalActions.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "scene/TransitionFade.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.f / 60;

class SchedulerActionTest : public testing_support::SceneTest {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->mainLoop(kFrame);
  }
  Node* addNode() {
    Node* n = Node::create();
    director->getRunningScene()->addChild(n);
    return n;
  }
};

// Lasts 0.5 + 0.4 (the longer half of the spawn) + 3 × 0.1 + 0.2 + 0.3 = 1.7 s, about 102 frames.
// Each call builds a new action, so two runs share no progress. The lambda keeps the raw pointer,
// so the counter must outlive the action.
ActionInterval* choreography(int* calls) {
  return Sequence::create(
      {MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create([calls] { ++*calls; }),
       Spawn::create({RotateBy::create(0.25f, 90), FadeTo::create(0.4f, 51)}),
       Repeat::create(EaseAction::create(ScaleTo::create(0.1f, 2.f), EaseAction::Curve::kSineInOut), 3),
       DelayTime::create(0.2f), MoveTo::create(0.3f, Vec2(-10, 40))});
}
}  // namespace

TEST_F(SchedulerActionTest, HandSteppedActionMatchesTheActionManagerFrameByFrame) {
  Node* managed = addNode();
  RefPtr<Node> manual = Node::create();
  int managedCalls = 0, manualCalls = 0;
  managed->runAction(choreography(&managedCalls));
  RefPtr<ActionInterval> byHand = choreography(&manualCalls);
  byHand->startWithTarget(manual.get());
  for (int i = 0; i < 140; ++i) {
    frames(1);
    // Both sides get the same delta in the same frame, and the comparisons are exact: a different
    // split of time between the steps would show up as a rounding difference.
    byHand->step(kFrame);
    ASSERT_EQ(manual->getPosition(), managed->getPosition()) << "frame " << i;
    ASSERT_EQ(manual->getRotation(), managed->getRotation()) << "frame " << i;
    ASSERT_EQ(manual->getOpacity(), managed->getOpacity()) << "frame " << i;
    ASSERT_EQ(manual->getScaleX(), managed->getScaleX()) << "frame " << i;
  }
  // The 140 frames run well past the 1.7 s, so the finished action has been stepped many times
  // more; call counts of 1 show that this does not replay the callback.
  EXPECT_TRUE(byHand->isDone());
  EXPECT_EQ(managed->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(managed->getPosition(), Vec2(-10, 40));
  EXPECT_EQ(managed->getOpacity(), 51);
  EXPECT_EQ(managedCalls, 1);
  EXPECT_EQ(manualCalls, 1);
}

TEST_F(SchedulerActionTest, DelayedCallsDieWithTheirNode) {
  int fired = 0;
  Node* keeps = addNode();
  Node* dies = addNode();
  keeps->scheduleOnce([&](float) { ++fired; }, 0.5f, "k");
  dies->scheduleOnce([&](float) { fired += 100; }, 0.5f, "k");
  // The amounts tell the culprits apart: a total of 101 would mean the dead node's timer fired,
  // 1001 its action. Both nodes use the key "k", so a key must count per node.
  dies->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { fired += 1000; })}));
  frames(10);
  dies->removeFromParent();
  // Drops references the pool may still hold, so that the removed node can really go before its
  // 0.5 s are up.
  AutoreleasePool::getInstance().clear();
  frames(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerActionTest, OnceFiresAfterItsDelayAndNeverAgain) {
  int fired = 0;
  Node* node = addNode();
  node->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
  // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s.
  frames(29);
  EXPECT_EQ(fired, 0);
  frames(2);
  EXPECT_EQ(fired, 1);
  frames(120);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerActionTest, PausedNodeHoldsItsTimersAndActions) {
  Node* node = addNode();
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.f, "tick");
  node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
  frames(10);
  node->pause();
  Vec2 held = node->getPosition();
  int heldTicks = ticks;
  frames(30);
  EXPECT_EQ(node->getPosition(), held);
  EXPECT_EQ(ticks, heldTicks);
  node->resume();
  frames(5);
  EXPECT_GT(ticks, heldTicks);
  EXPECT_GT(node->getPosition().x, held.x);
}

TEST_F(SchedulerActionTest, FadeTransitionCoversHalfwayAndHandsOverAfterItsDuration) {
  Scene* next = Scene::create();
  director->replaceSceneWithFade(next, 1.0f);
  frames(1);
  auto* fade = dynamic_cast<TransitionFade*>(director->getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
  frames(29);  // 0.5 s
  // Coverage climbs to 1 in half a second, about 0.033 a frame, so the tolerance allows for being
  // one frame off the peak.
  EXPECT_NEAR(fade->getCoverage(), 1.0f, 0.04f);
  frames(28);
  // 58 frames in, 0.967 s: the fade must still be the running scene.
  EXPECT_EQ(director->getRunningScene(), fade);
  frames(4);  // past 1.0 s
  EXPECT_EQ(director->getRunningScene(), next);
  EXPECT_TRUE(next->isRunning());
  EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
}

TEST_F(SchedulerActionTest, ReplacedSceneStopsAndIsReleased) {
  Scene* old = director->getRunningScene();
  // Keeps the old scene alive for the checks below; the final count of 1 is this reference alone,
  // so nothing else still holds the scene.
  old->retain();
  int ticks = 0;
  old->schedule([&](float) { ++ticks; }, 0.f, "tick");
  director->replaceScene(Scene::create());
  frames(3);
  int after = ticks;
  frames(3);
  EXPECT_EQ(ticks, after);
  EXPECT_FALSE(old->isRunning());
  EXPECT_EQ(old->getReferenceCount(), 1u);
  old->release();
}
