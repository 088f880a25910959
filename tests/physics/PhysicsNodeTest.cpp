#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestSupport.h"
#include "TestSupport.h"
#include "base/Ref.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsShape.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsContact;
using engine::PhysicsContactListener;
using engine::PhysicsWorld;
using engine::RefPtr;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using namespace physics_test;

namespace {

// The hash of the poses of the stage below after its 240 frames (TheStageGivesItsPinnedPoses).
constexpr uint64_t kPinnedStageHash = 0x7e2bbb886270fd47ull;

// A scene with a physics world, as the play scene has.
class PhysicsNodeTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    scene = Scene::create();
    world = PhysicsWorld::addToScene(scene.get());
    configure(*world);
  }
  void TearDown() override {
    scene.reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::getInstance()->reset();
  }

  Node* nodeAt(const Vec2& position, Node* parent = nullptr, float rotation = 0) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setRotation(rotation);
    (parent ? parent : scene.get())->addChild(node);
    return node;
  }
  PhysicsBody* ballOn(Node* node) {
    PhysicsBody* ball = PhysicsBody::createCircle(kBallRadius, engine::PhysicsMaterial(0, 0.5f, 0.5f));
    ball->setMass(10);
    ball->setMoment(100);
    ball->setContactTestBitmask(1);
    ball->attachToNode(node);
    return ball;
  }
  PhysicsBody* staticBoxOn(Node* node, const Size& size) {
    PhysicsBody* box = PhysicsBody::createBox(size);
    box->setDynamic(false);
    box->attachToNode(node);
    return box;
  }

  RefPtr<Scene> scene;
  PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsNodeTest, ABodyJoinsTheWorldOfItsNodesSceneAndMovesTheNode) {
  // The ball's node sits in a moved and turned parent: the world works in scene space.
  Node* parent = nodeAt(Vec2(100, 50), nullptr, 90);
  Node* node = nodeAt(Vec2(0, 0), parent);
  PhysicsBody* ball = ballOn(node);
  EXPECT_EQ(PhysicsWorld::getWorldOf(node), world);
  EXPECT_EQ(ball->getWorld(), nullptr);
  run(*world, 1);
  ASSERT_EQ(ball->getWorld(), world);
  run(*world, 30);
  const Vec2 inScene = parent->convertToWorldSpace(node->getPosition());
  EXPECT_NEAR(inScene.x, ball->getPosition().x, 1e-3);
  EXPECT_NEAR(inScene.y, ball->getPosition().y, 1e-3);
  EXPECT_LT(ball->getPosition().y, 40);
  EXPECT_NEAR(ball->getPosition().x, 100, 1e-3);
}

TEST_F(PhysicsNodeTest, ABodyLeavesWithItsNodeAndComesBackWithIt) {
  Node* node = nodeAt(Vec2(0, 500));
  PhysicsBody* ball = ballOn(node);
  run(*world, 1);
  RefPtr<Node> kept(node);
  node->removeFromParent();
  run(*world, 1);
  EXPECT_EQ(ball->getWorld(), nullptr);
  scene->addChild(node);
  run(*world, 1);
  EXPECT_EQ(ball->getWorld(), world);
  EXPECT_EQ(node->getPhysicsBody(), ball);
}

TEST_F(PhysicsNodeTest, ANodesDeathTakesItsBodyOutEvenInsideACallback) {
  staticBoxOn(nodeAt(Vec2(0, -20)), Size(1000, 40));
  RefPtr<PhysicsBody> ball = ballOn(nodeAt(Vec2(0, 200)));
  PhysicsContactListener* listener = PhysicsContactListener::create();
  int begins = 0;
  listener->onContactBegin = [&](PhysicsContact& c) {
    ++begins;
    if (Node* n = c.getShapeA()->getBody()->getNode()) n->removeFromParent();  // the ball's node dies here
    return true;
  };
  world->addContactListener(listener);
  // Only the scene holds the ball's node now, so removing it destroys it on the spot.
  engine::AutoreleasePool::getInstance().clear();
  run(*world, 120);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ball->getNode(), nullptr);
  EXPECT_EQ(ball->getWorld(), nullptr);
  EXPECT_EQ(world->getAllBodies().size(), 1u);
}

TEST_F(PhysicsNodeTest, AttachingAnotherBodyReplacesTheFirst) {
  Node* node = nodeAt(Vec2(0, 0));
  RefPtr<PhysicsBody> first = ballOn(node);
  run(*world, 1);
  PhysicsBody* second = ballOn(node);
  EXPECT_EQ(node->getPhysicsBody(), second);
  EXPECT_EQ(first->getNode(), nullptr);
  EXPECT_EQ(first->getWorld(), nullptr);
  run(*world, 1);
  ASSERT_EQ(world->getAllBodies().size(), 1u);
  EXPECT_EQ(world->getAllBodies()[0], second);
}

// Shapes are taken in the orientation the node has when the body is attached.
TEST_F(PhysicsNodeTest, BodiesTurnWithTheirNodeFromTheAttachOrientationPlusTheirOffset) {
  Node* plain = nodeAt(Vec2(0, 0), nullptr, 90);
  Node* offset = nodeAt(Vec2(300, 0), nullptr, 90);
  PhysicsBody* a = staticBoxOn(plain, Size(40, 10));
  PhysicsBody* b = PhysicsBody::createBox(Size(40, 10));
  b->setDynamic(false);
  b->setRotationOffset(offset->getRotation());
  b->attachToNode(offset);
  run(*world, 1);
  EXPECT_NEAR(a->getRotation(), 0, 1e-4);
  EXPECT_NEAR(b->getRotation(), 90, 1e-4);
  plain->setRotation(120);
  offset->setRotation(120);
  run(*world, 1);
  EXPECT_NEAR(a->getRotation(), 30, 1e-3);
  EXPECT_NEAR(b->getRotation(), 120, 1e-3);
}

// A static body whose node moves is a moving solid: the ball in its way is pushed along, not
// left overlapping.
TEST_F(PhysicsNodeTest, ANonDynamicBodyFollowsItsNodeAndPushesTheBall) {
  world->setGravity(Vec2());
  Node* pusherNode = nodeAt(Vec2(-200, 0));
  PhysicsBody* pusher = staticBoxOn(pusherNode, Size(40, 200));
  PhysicsBody* ball = ballOn(nodeAt(Vec2(0, 0)));
  run(*world, 1);
  for (int i = 0; i < 60; ++i) {
    pusherNode->setPositionX(pusherNode->getPositionX() + 5);
    world->update(kFrame);
    EXPECT_EQ(pusher->getPosition(), pusherNode->getPosition());
  }
  EXPECT_GT(ball->getPosition().x, pusherNode->getPositionX() + 20 + kBallRadius - 2);
  EXPECT_GT(ball->getVelocity().x, 0);
  // Once the node stands still the body stops too.
  run(*world, 2);
  EXPECT_EQ(pusher->getVelocity(), Vec2());
}

struct Frame {
  std::vector<float> values;
};

// A stage in miniature: walls, a drawn line, a turning gear, a travelling block, a pendulum
// turning its parent, and a ball. Returns every body's pose, frame by frame.
std::vector<Frame> playStage(Scene* scene, PhysicsWorld* world) {
  auto node = [&](const Vec2& p, Node* parent = nullptr) {
    Node* n = Node::create();
    n->setPosition(p);
    (parent ? parent : static_cast<Node*>(scene))->addChild(n);
    return n;
  };
  auto still = [](PhysicsBody* body, Node* n) {
    body->setDynamic(false);
    body->attachToNode(n);
  };
  still(PhysicsBody::createPolygon(
            {{0, 0}, {600, 0}, {600, 300}, {400, 300}, {400, 80}, {200, 80}, {200, 300}, {0, 300}}),
        node(Vec2(-300, -400)));
  still(PhysicsBody::createEdgeChain({{-400, 300}, {0, 200}, {400, 260}}, {}, kLineRadius), node(Vec2()));
  Node* gear = node(Vec2(250, 50));
  still(PhysicsBody::createPolygon({{-60, -10}, {60, -10}, {60, 10}, {-60, 10}}), gear);
  Node* block = node(Vec2(-250, 0));
  still(PhysicsBody::createBox(Size(80, 20)), block);
  Node* pivot = node(Vec2(0, 500));
  still(PhysicsBody::createCircle(30), node(Vec2(0, -120), pivot));
  Node* ballNode = node(Vec2(20, 700));
  PhysicsBody* ball = PhysicsBody::createCircle(kBallRadius);
  ball->setMass(10);
  ball->setMoment(100);
  ball->attachToNode(ballNode);

  std::vector<Frame> frames;
  for (int i = 0; i < 240; ++i) {
    gear->setRotation(gear->getRotation() + 3);
    block->setPositionX(-250 + 100 * std::sin(i * 0.05f));
    pivot->setRotation(30 * std::sin(i * 0.08f));
    world->update(kFrame);
    Frame f;
    for (PhysicsBody* body : world->getAllBodies()) {
      f.values.insert(f.values.end(), {body->getPosition().x, body->getPosition().y, body->getRotation(),
                                       body->getVelocity().x, body->getVelocity().y});
    }
    f.values.insert(f.values.end(), {ballNode->getPositionX(), ballNode->getPositionY(), ballNode->getRotation()});
    frames.push_back(std::move(f));
  }
  return frames;
}

TEST_F(PhysicsNodeTest, TheSameStageSteppedTwiceGivesBitIdenticalPoses) {
  std::vector<Frame> first = playStage(scene.get(), world);
  RefPtr<Scene> again = Scene::create();
  PhysicsWorld* secondWorld = PhysicsWorld::addToScene(again.get());
  configure(*secondWorld);
  std::vector<Frame> second = playStage(again.get(), secondWorld);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_EQ(first.back().values.size(), 6u * 5 + 3);
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].values.size(), second[i].values.size());
    ASSERT_EQ(std::memcmp(first[i].values.data(), second[i].values.data(), first[i].values.size() * sizeof(float)), 0)
        << "frame " << i;
  }
  // The ball really went somewhere, so the comparison says something.
  EXPECT_NE(first.front().values.end()[-2], first.back().values.end()[-2]);
}

// FNV-1a over the bytes of every value of every frame.
uint64_t hashOf(const std::vector<Frame>& frames) {
  uint64_t hash = 14695981039346656037ull;
  for (const Frame& f : frames) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(f.values.data());
    for (size_t i = 0; i < f.values.size() * sizeof(float); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

// Pinned: a change here means the simulation itself changed (sub-steps, following, the
// library). Pin the new value only when that change is meant.
TEST_F(PhysicsNodeTest, TheStageGivesItsPinnedPoses) {
  EXPECT_EQ(hashOf(playStage(scene.get(), world)), kPinnedStageHash);
}

}  // namespace
