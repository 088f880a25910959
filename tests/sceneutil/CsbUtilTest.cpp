/*
 * Checks the CsbUtil helpers that find a node by path under a root and change it. A test builds a
 * small tree by hand, calls a helper with the root and a path, and reads the node's properties
 * back. The tree is never added to a scene, so the fixture keeps it alive through a counted
 * reference. Paths that miss and null roots are expected to change nothing.
 */
#include <gtest/gtest.h>

#include "SceneBase/CsbUtil.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using engine::Node;
using engine::RefPtr;

// Labels look their font up through fontconfig, which keeps its configuration for the life of
// the process; LeakSanitizer would report that cache at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

namespace {

class CsbUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    root_ = Node::create();
  }
  void TearDown() override {
    // Lets the tree go before the director is reset, while the engine state it was built under
    // still stands.
    root_.reset();
    engine::Director::getInstance()->reset();
  }
  template <typename T = Node>
  T* add(Node* parent, const std::string& name, T* node = nullptr) {
    // Without a node to attach, one of type T is made. The parent holds the added node, so the
    // returned pointer lasts as long as the tree.
    if (!node) node = T::create();
    node->setName(name);
    parent->addChild(node);
    return node;
  }
  // create() returns an autoreleased node with no parent here, so this reference is what keeps the
  // root alive.
  RefPtr<Node> root_;
};

TEST_F(CsbUtilTest, TargetOperationsChangeOnlyTheFirstMatch) {
  Node* group = add(root_.get(), "group");
  // The nested item is the first match: the search goes down into group before it reaches the item
  // directly under the root, although that one is nearer.
  Node* first = add(group, "item");
  Node* second = add(root_.get(), "item");
  first->setPosition(10, 20);

  CsbUtil::setTargetVisible(root_.get(), "//item", false);
  CsbUtil::setTargetOpacity(root_.get(), "//item", 0.3f);
  CsbUtil::setTargetColor(root_.get(), "//item", "#FFFB99");
  // By adds to the old value, so x goes from 10 to 15; the plain form replaces it, so y goes from
  // 20 to -3.
  CsbUtil::updateTargetPositionXBy(root_.get(), "//item", 5);
  CsbUtil::updateTargetPositionY(root_.get(), "//item", -3);

  EXPECT_FALSE(first->isVisible());
  // 0.3 * 255 is 76.5, cut to 76.
  EXPECT_EQ(first->getOpacity(), 76);
  // The pairs FF, FB and 99 are 255, 251 and 153.
  EXPECT_EQ(first->getColor(), engine::Color3B(255, 251, 153));
  EXPECT_FLOAT_EQ(first->getPositionX(), 15);
  EXPECT_FLOAT_EQ(first->getPositionY(), -3);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->getOpacity(), 255);
  EXPECT_FLOAT_EQ(second->getPositionX(), 0);
}

TEST_F(CsbUtilTest, BareNameSelectsOnlyDirectChildren) {
  Node* deep = add(add(root_.get(), "holder"), "background");
  CsbUtil::updateTargetPositionX(root_.get(), "background", 40);
  // A name without slashes does not reach a grandchild. The same call moves the node once a direct
  // child has that name.
  EXPECT_FLOAT_EQ(deep->getPositionX(), 0);
  Node* direct = add(root_.get(), "background");
  CsbUtil::updateTargetPositionX(root_.get(), "background", 40);
  EXPECT_FLOAT_EQ(direct->getPositionX(), 40);
}

TEST_F(CsbUtilTest, PathsThatMatchNothingAndNullRootsAreIgnored) {
  add(root_.get(), "present");
  CsbUtil::setTargetVisible(root_.get(), "//absent", false);
  CsbUtil::attachText(root_.get(), "//absent", "x");
  // The path would match under the real root, so the null root alone makes this call do nothing.
  CsbUtil::setTargetVisible(nullptr, "//present", false);
  EXPECT_TRUE(root_->findNode("//present")->isVisible());
  EXPECT_EQ(CsbUtil::findTarget(nullptr, "//present"), nullptr);
}

TEST_F(CsbUtilTest, OpacityIsTruncatedToAByte) {
  Node* node = add(root_.get(), "n");
  // 0.5 tells truncation from rounding: 127.5 becomes 127, not 128.
  const std::pair<float, int> cases[] = {{0.3f, 76}, {0.f, 0}, {1.f, 255}, {0.5f, 127}};
  for (const auto& c : cases) {
    CsbUtil::setTargetOpacity(root_.get(), "//n", c.first);
    EXPECT_EQ(node->getOpacity(), c.second) << c.first;
  }
}

TEST_F(CsbUtilTest, TouchableChangesWidgetsAndLeavesPlainNodesAlone) {
  // Created as a Text because touch belongs to widgets; a plain Node has no such setting.
  engine::Text* label = add<engine::Text>(root_.get(), "label");
  add(root_.get(), "plain");
  CsbUtil::setTargetTouchable(root_.get(), "//label", false);
  CsbUtil::setTargetTouchable(root_.get(), "//plain", false);  // must not crash or change anything
  EXPECT_FALSE(label->isTouchEnabled());
}

TEST_F(CsbUtilTest, AttachTextTurnsBothLineBreakMarksIntoLineFeeds) {
  engine::Text* label = add<engine::Text>(root_.get(), "label_description");
  engine::TextBMFont* bitmap = add<engine::TextBMFont>(root_.get(), "label_coin");
  // Two marks stand for a line break: a backslash and n, or a yen sign and n, the yen sign being
  // the UTF-8 bytes C2 A5. The third row mixes them. The letter n is not a hex digit, so it ends
  // the escape before it.
  const std::pair<const char*, const char*> cases[] = {
      {"first\xC2\xA5nsecond", "first\nsecond"},
      {"first\\nsecond", "first\nsecond"},
      {"a\\nb\xC2\xA5nc", "a\nb\nc"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    CsbUtil::attachText(root_.get(), "//label_description", c.first);
    EXPECT_EQ(label->getString(), c.second) << c.first;
  }
  // The helper must handle both label classes, which set their text through different types.
  CsbUtil::attachText(root_.get(), "//label_coin", "1\\n2");
  EXPECT_EQ(bitmap->getString(), "1\n2");
}

}  // namespace
