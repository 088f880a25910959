/*
 * Covers gimmicks that stay in place: wind, needle, black hole, coin and the flying enemy. Each
 * test starts from a map at the origin, adds the properties it is about, and checks what the built
 * gimmick makes of them. Bodies are put into a local PhysicsWorld where a test needs to see them
 * turn or leave it. The black hole's pull is tested by asking for the impulse at chosen ball
 * positions, without simulating a ball.
 */
#include <cmath>

#include "Game/Gimmick/BlackHole.h"
#include "Game/Gimmick/Coin.h"
#include "Game/Gimmick/Flying.h"
#include "Game/Gimmick/Needle.h"
#include "Game/Gimmick/Wind.h"
#include "GimmickTestSupport.h"
#include "particles/ParticleSystem.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

using StaticGimmickTest = GimmickTest;

ValueMap atOrigin(const std::string& type) { return {{"type", Value(type)}, {"x", Value(0)}, {"y", Value(0)}}; }

TEST_F(StaticGimmickTest, WindTakesItsDirectionFromTheGidOrTheDirection) {
  // Size cannot be told from the angle: gid 53 and an empty map both give rotation 0, but the
  // first is 4 × 3 and the second 3 × 4. Directions are not wrapped, so 7 gives 7 × 90 = 630.
  struct Case {
    ValueMap extra;
    int width, height;
    float rotation;
  } const kCases[] = {
      {{{"gid", Value("53")}}, 4, 3, 0},
      {{{"gid", Value("15")}}, 3, 4, 90},
      {{{"gid", Value("59")}}, 4, 3, 180},
      {{{"gid", Value("10")}}, 3, 4, 270},
      {{{"gid", Value("15")}, {"direction", Value(2)}}, 3, 4, 90},   // the gid wins
      {{{"gid", Value("11")}, {"direction", Value(2)}}, 4, 3, 180},  // other gids leave it
      {{{"direction", Value(7)}}, 3, 4, 630},
      {{}, 3, 4, 0},
  };
  for (const Case& c : kCases) {
    ValueMap map = atOrigin("wind");
    // insert leaves existing keys alone; that is enough here, as no case repeats type, x or y.
    map.insert(c.extra.begin(), c.extra.end());
    auto* wind = make<Wind>(map);
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->getTileWidth(), c.width) << c.rotation;
    EXPECT_EQ(wind->getTileHeight(), c.height) << c.rotation;
    EXPECT_EQ(wind->getObjectNode()->getRotation(), c.rotation);
    // The footprint must use the size chosen by gid or direction; placing the node before the size
    // is settled would put it off by half a tile on each axis.
    EXPECT_EQ(wind->getObjectNode()->getPosition(), GameObject::placeFootprint(0, 0, c.width, c.height));
    EXPECT_EQ(wind->getObjectNode()->getLocalZOrder(), 2);
  }
}

TEST_F(StaticGimmickTest, WindSetsTheLifespanOfItsParticles) {
  ValueMap map = atOrigin("wind");
  map["particleLifespan"] = Value(2.5f);
  auto* particles = dynamic_cast<engine::ParticleSystem*>(make(map)->getObjectNode()->findNode("//particle"));
  // Null covers both failures, a layout without the node and a node that is not a particle system.
  ASSERT_NE(particles, nullptr);
  EXPECT_FLOAT_EQ(particles->getLife(), 2.5f);
}

TEST_F(StaticGimmickTest, NeedleTurnsByQuarterTurnsAndItsBodyWithIt) {
  for (int direction : {0, 1, 2, 3}) {
    ValueMap map = atOrigin("needle");
    map["direction"] = Value(direction);
    GameObject* needle = make(map);
    EXPECT_EQ(needle->getObjectNode()->getRotation(), 90.0f * direction);
    engine::PhysicsBody* body = needle->getObjectNode()->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    engine::PhysicsWorld world;
    world.addBody(body);
    world.update(1.0f / 60);
    // Angles are compared modulo a full turn, so -90 from the body would match 270 on the node.
    EXPECT_NEAR(std::remainder(body->getRotation() - 90.0f * direction, 360.0f), 0, 0.01f) << direction;
  }
}

class BlackHolePull : public StaticGimmickTest {
 protected:
  // The hole sits at the map's origin, with range and force as the two values a test varies.
  BlackHole* hole(float range, float force) {
    ValueMap map = atOrigin("blackHole");
    map["rangeRadius"] = Value(range);
    map["blackHoleForce"] = Value(force);
    return make<BlackHole>(map);
  }
};

// The pull is force over distance towards the centre, times dt, inside the range only.
TEST_F(BlackHolePull, PointsAtTheCentreWithForceOverDistanceInsideTheRange) {
  BlackHole* blackHole = hole(200, 1000);
  const Vec2 centre = blackHole->getObjectNode()->getPosition();
  // The expected impulse is the force over the distance, whatever dt is: 1000 / 100 = 10 for a
  // step of 1/60 s and 1000 / 50 = 20 for one of half a second. The range is exclusive, so a ball
  // exactly 200 away feels nothing. At the centre the distance is 0 and the result is zero instead
  // of a division by it.
  const struct {
    const char* what;
    float dt;
    Vec2 offset;
    Vec2 impulse;
  } cases[] = {
      {"right of the centre", 1.0f / 60, Vec2(100, 0), Vec2(-10, 0)},
      {"below, a long step", 0.5f, Vec2(0, -50), Vec2(0, 20)},
      {"on the edge of the range", 1.0f / 60, Vec2(200, 0), Vec2::ZERO},
      {"beyond the range", 1.0f / 60, Vec2(0, 350), Vec2::ZERO},
      {"at the centre", 1.0f / 60, Vec2::ZERO, Vec2::ZERO},
  };
  for (const auto& c : cases) EXPECT_EQ(blackHole->getBallImpulse(c.dt, centre + c.offset), c.impulse) << c.what;

  // The offset (60, 80) is 100 long, so the pull is again 10, and the ratio 60 / 80 = 0.75 shows
  // that it runs along the line to the centre.
  const Vec2 diagonal = blackHole->getBallImpulse(1.0f / 60, centre + Vec2(60, 80));
  EXPECT_FLOAT_EQ(diagonal.length(), 10.0f);
  EXPECT_FLOAT_EQ(diagonal.x / diagonal.y, 0.75f);
  BlackHole* unranged = make<BlackHole>(atOrigin("blackHole"));
  // With neither range nor force in the map there is no pull, even one unit from the centre.
  EXPECT_EQ(unranged->getBallImpulse(1.0f / 60, unranged->getObjectNode()->getPosition() + Vec2(1, 0)), Vec2::ZERO);
}

TEST_F(BlackHolePull, ParticlesAreBornUpToTheRange) {
  auto* particles = dynamic_cast<engine::ParticleSystem*>(hole(240, 10)->getObjectNode()->findNode("//particle"));
  ASSERT_NE(particles, nullptr);
  EXPECT_FLOAT_EQ(particles->getStartRadiusVar(), 240);
}

TEST_F(StaticGimmickTest, CoinIdIsItsDecimalValue) {
  // The id may be missing, which gives 0, or come as text or as a number.
  const std::pair<ValueMap, int> kCases[] = {{{}, 0}, {{{"coinId", Value("42")}}, 42}, {{{"coinId", Value(7)}}, 7}};
  for (const auto& [extra, id] : kCases) {
    ValueMap map = atOrigin("coin");
    map.insert(extra.begin(), extra.end());
    EXPECT_EQ(make<Coin>(map)->getCoinId(), id);
  }
}

TEST_F(StaticGimmickTest, CoinBoxIsItsPictureInSceneSpace) {
  Coin* coin = make<Coin>(atOrigin("coin"));
  const engine::Rect box = coin->getNodeBoundingBox();
  EXPECT_EQ(Vec2(box.getMidX(), box.getMidY()), coin->getObjectNode()->getPosition());
  // Without this check an empty box lying on the node's position would pass.
  EXPECT_GT(box.size.width, 0);
  EXPECT_EQ(coin->getObjectNode()->getPhysicsBody(), nullptr);
}

TEST_F(StaticGimmickTest, EnemyShowsOneFaceTextOfThree) {
  int shown[3] = {0, 0, 0};
  const int enemies = 120;
  for (int i = 0; i < enemies; ++i) {
    GameObject* enemy = make(atOrigin("flying"));
    int visible = 0;
    for (int text = 0; text < 3; ++text) {
      // The three texts are part of the layout in any case; the choice shows only in which of them
      // is visible.
      engine::Node* label = enemy->getObjectNode()->findNode("//enemy_text_" + std::to_string(text));
      ASSERT_NE(label, nullptr);
      if (label->isVisible()) {
        ++visible;
        ++shown[text];
      }
    }
    EXPECT_EQ(visible, 1);
  }
  // An even draw gives about 40 each. The spread of such a count is about 5.2, so a tolerance of
  // 15 is nearly three times that and chance rarely fails the test.
  for (int count : shown) EXPECT_NEAR(count, enemies / 3, 15);
}

TEST_F(StaticGimmickTest, HitEnemyLeavesTheWorldAndCountsAsCollided) {
  Flying* enemy = make<Flying>(atOrigin("flying"));
  engine::PhysicsWorld world;
  world.addBody(enemy->getObjectNode()->getPhysicsBody());
  // Makes sure that the body was in the world first; otherwise the null check at the end would
  // prove nothing.
  ASSERT_EQ(enemy->getObjectNode()->getPhysicsBody()->getWorld(), &world);

  enemy->playDamageAnimation();
  EXPECT_TRUE(enemy->isCollided());
  // The node keeps its body after the hit; the body has only left the world.
  EXPECT_EQ(enemy->getObjectNode()->getPhysicsBody()->getWorld(), nullptr);
}

TEST_F(StaticGimmickTest, NeedleDamageRemovesItsBodyButIsNoHit) {
  GameObject* needle = make(atOrigin("needle"));
  engine::PhysicsWorld world;
  world.addBody(needle->getObjectNode()->getPhysicsBody());
  needle->playDamageAnimation();
  // This is where a needle differs from an enemy: the same call takes its body out of the world
  // but leaves it uncollided.
  EXPECT_FALSE(needle->isCollided());
  EXPECT_EQ(needle->getObjectNode()->getPhysicsBody()->getWorld(), nullptr);
}

}  // namespace
