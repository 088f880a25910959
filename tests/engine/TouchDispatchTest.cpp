/*
 * Feeds touches and custom events through the director's dispatcher and compares the order in
 * which listeners hear them. Listeners write to one shared log, so a single comparison covers who
 * was called, in what order, and who was left out. Touches enter through a TouchInput built on the
 * same dispatcher, as began and ended calls with a touch id.
 */
#include <gtest/gtest.h>

#include "SceneTest.h"

#include <string>
#include <vector>

#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {
class TouchDispatchTest : public testing_support::SceneTest {
 protected:
  // A node whose one-by-one listener logs its name and claims touches when `claims`.
  Node* listening(Node* parent, const std::string& name, int z, bool claims, bool swallow) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The name is captured by copy because the callback runs after this method has returned. It
    // ignores the touch's position, so whether a node claims a touch depends on the flag alone.
    l->onTouchBegan = [this, name, claims](Touch*, Event*) {
      log.push_back("began " + name);
      return claims;
    };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back("ended " + name); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return node;
  }

  std::vector<std::string> log;
};
}  // namespace

// The child has z 0 but hangs under the node with z 5, so it is asked before "middle" with z 1: a
// parent's order outranks its child's own z. Its claim swallows the touch, which keeps it from the
// other nodes and from the all-at-once listener too.
TEST_F(TouchDispatchTest, TopmostNodeFirstAndSwallowingStopsTheRest) {
  listening(scene, "bottom", 0, true, false);
  Node* top = listening(scene, "top", 5, false, false);
  listening(top, "child_of_top", 0, true, true);  // drawn after its parent: even more on top
  listening(scene, "middle", 1, true, false);
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("all"); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

  TouchInput input(director->getEventDispatcher());
  input.began(1, Vec2(10, 10));
  input.ended(1, Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"began child_of_top", "ended child_of_top"}));
}

// The nodes are asked by falling z: 5, 3, 0. "declines" returns false, so it hears the beginning
// but not the end. Without swallowing, the all-at-once listener still gets the touch, after the
// one-by-one listeners.
TEST_F(TouchDispatchTest, ClaimedTouchEndsAtEveryClaimerAndReachesAllAtOnce) {
  listening(scene, "bottom", 0, true, false);
  listening(scene, "top", 5, true, false);
  listening(scene, "declines", 3, false, false);
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) {
    log.push_back("all ended " + std::to_string(touches.size()));
  };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

  TouchInput input(director->getEventDispatcher());
  input.began(1, Vec2(10, 10));
  input.ended(1, Vec2(12, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"began top", "began declines", "began bottom", "ended top", "ended bottom",
                                           "all ended 1"}));
}

TEST_F(TouchDispatchTest, NodesOutsideTheRunningSceneHearNothing) {
  RefPtr<Node> detached = Node::create();
  // This listener would claim and swallow the touch, so the log also shows that a detached node
  // cannot block the ones on screen.
  listening(detached.get(), "offscreen", 0, true, true);
  listening(scene, "onscreen", 0, true, false);
  TouchInput input(director->getEventDispatcher());
  input.began(1, Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"began onscreen"}));
}

TEST_F(TouchDispatchTest, CustomEventsReachEveryListenerOfTheNameUntilRemoved) {
  EventDispatcher* d = director->getEventDispatcher();
  int a = 0, b = 0;
  d->addCustomEventListener("adstirVideoOnReward", [&](EventCustom*) { ++a; });
  d->addCustomEventListener("adstirVideoOnReward", [&](EventCustom* e) {
    ++b;
    // Runs inside the first dispatch, so the second one finds no listener and both counters stay
    // at 1. The listener for "other" would add 100 to `a` if names were mixed up or removal and
    // delivery went by anything but the name.
    d->removeCustomEventListeners("adstirVideoOnReward");  // removal while delivering is safe
  });
  d->addCustomEventListener("other", [&](EventCustom*) { a += 100; });
  d->dispatchCustomEvent("adstirVideoOnReward");
  d->dispatchCustomEvent("adstirVideoOnReward");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(d->countCustomEventListeners("adstirVideoOnReward"), 0u);
  EXPECT_EQ(d->countCustomEventListeners("other"), 1u);
}
