/*
 * Exercises the node tree without drawing a frame: lookup by path, child order, transforms,
 * reference counts and opacity. The tests build small trees by hand and read the results straight
 * from the nodes. Roots are held in a RefPtr, while children are kept alive by the parent they are
 * added to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace engine;

namespace {
class SceneGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance()->reset(); }
  void TearDown() override { Director::getInstance()->reset(); }

  // The node comes back owned by the autorelease pool alone, so a caller must add it to a parent
  // or hold it before the pool is cleared.
  static Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
  }
};

void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}
}  // namespace

TEST_F(SceneGraphTest, DescendantPathFindsFirstMatchDepthFirstAndNeverTheRoot) {
  // The root bears the searched name too, so a search that counted its own start would return root
  // below and find three matches instead of two.
  RefPtr<Node> root = named("target");
  Node* a = named("a");
  Node* deep = named("target");
  Node* b = named("target");
  root->addChild(a);
  a->addChild(deep);
  root->addChild(b);

  EXPECT_EQ(root->findNode("//target"), deep);  // inside the first child before the second child
  EXPECT_EQ(root->findNode("target"), b);       // bare name: direct children only
  EXPECT_EQ(root->findNode("//missing"), nullptr);
  EXPECT_EQ(a->findNode("target"), deep);

  int matches = 0;
  // The comma expression counts the match and then returns false, which lets the enumeration go on
  // to the second match.
  root->enumerateChildren("//target", [&](Node*) { return ++matches, false; });
  EXPECT_EQ(matches, 2);
}

TEST_F(SceneGraphTest, ChildOrderIsZOrderThenArrival) {
  RefPtr<Node> root = Node::create();
  Node* late = named("late");
  Node* early = named("early");
  Node* back = named("back");
  // early and late share z 1, so arrival decides between them; back comes last but sorts first
  // with z -1.
  root->addChild(early, 1);
  root->addChild(late, 1);
  root->addChild(back, -1);
  ASSERT_EQ(root->getChildren().size(), 3u);
  EXPECT_EQ(root->getChildren()[0], back);
  EXPECT_EQ(root->getChildren()[1], early);
  EXPECT_EQ(root->getChildren()[2], late);
  // Raising z on a node already in the tree must reorder the children: early moves from index 1
  // behind late.
  early->setLocalZOrder(2);
  EXPECT_EQ(root->getChildren()[2], early);
}

TEST_F(SceneGraphTest, TransformsRotateClockwiseAboutTheAnchor) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setPosition(100, 50);
  parent->setScale(2.f);
  child->setContentSize(Size(10, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(5, 5);
  child->setRotation(90);

  // Clockwise: the node's +x axis points down in the parent.
  expectNear(child->convertToWorldSpaceAR(Vec2(1, 0)) - child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(0, -2));
  // The anchor sits at the child's position (5, 5); the parent doubles it to (10, 10) and adds
  // (100, 50). The same scale makes the unit axis above 2 long.
  expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(110, 60));
  expectNear(child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 7))), Vec2(3, 7));

  Rect box = child->getBoundingBox();  // 10x20 turned a quarter: 20x10 around (5, 5)
  EXPECT_NEAR(box.size.width, 20, 1e-4);
  EXPECT_NEAR(box.size.height, 10, 1e-4);
  EXPECT_NEAR(box.getMidX(), 5, 1e-4);
  EXPECT_NEAR(box.getMidY(), 5, 1e-4);
}

TEST_F(SceneGraphTest, RemovedChildIsReleasedWithItsOwner) {
  Node* child = Node::create();
  child->retain();
  {
    RefPtr<Node> parent = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 3u);  // ours, the pool's, the parent's
  }
  // Leaving the block drops the RefPtr, but the pool still holds the parent. Clearing the pool
  // destroys the parent, which gives up its reference to the child, and drops the child's own pool
  // entry: 3 becomes 1.
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(child->getReferenceCount(), 1u);
  EXPECT_EQ(child->getParent(), nullptr);
  child->release();
}

TEST_F(SceneGraphTest, CascadedOpacityMultipliesDownTheTree) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(128);
  // 128 * 128 / 255 is about 64.25, shown as 64. With cascading off at the parent, the child shows
  // its own 128 again.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}
