#include <gtest/gtest.h>

#include <functional>

#include "actions/ActionManager.h"
#include "actions/IntervalActions.h"
#include "base/Invariant.h"
#include "base/Ref.h"
#include "scene/Node.h"

using namespace engine;

namespace {

struct BrokenCase {
  const char* name;
  std::function<void()> breakIt;
  const char* message;
};

// Debug builds stop on broken bookkeeping and say what broke; release builds leave it out.
TEST(InvariantDeathTest, BrokenBookkeepingStopsWithItsName) {
  if (!kInvariantsChecked) GTEST_SKIP() << "invariants are checked in debug builds only";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const BrokenCase cases[] = {
      {"released below zero while pooled", [] { Node::create()->release(); },
       "invariant failed: Ref: deleted while the autorelease pool still holds it"},
      {"autoreleased twice", [] { Node::create()->autorelease(); },
       "invariant failed: Ref: autoreleased more often than it is referenced"},
      {"one action on two lists",
       [] {
         ActionManager manager;
         RefPtr<Node> node(Node::create());
         MoveBy* move = MoveBy::create(1, Vec2(1, 0));
         manager.addAction(move, node.get(), false);
         manager.addAction(move, node.get(), false);
       },
       "invariant failed: ActionManager: an action is added while it already runs"},
      {"the macro itself", [] { ENGINE_INVARIANT(1 + 1 == 3, "arithmetic"); },
       "invariant failed: arithmetic \\(1 \\+ 1 == 3\\) at .*InvariantTest.cpp:[0-9]+"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.breakIt(), c.message);
  }
}

// The same calls used rightly pass every check.
TEST(InvariantDeathTest, SoundUseKeepsRunning) {
  ActionManager manager;
  RefPtr<Node> node(Node::create());
  RefPtr<Node> kept(Node::create());
  kept->retain();
  kept->autorelease();  // a second reference, so a second pool entry is sound
  MoveBy* move = MoveBy::create(0.1f, Vec2(1, 0));
  manager.addAction(move, node.get(), false);
  for (int i = 0; i < 10; ++i) manager.update(1.f / 60);
  EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 0u);
  manager.addAction(move, node.get(), false);  // done and taken off: it may run again
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(kept->getReferenceCount(), 1u);
}

}  // namespace
