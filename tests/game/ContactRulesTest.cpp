/*
 * Checks the contact rules as plain functions, with no physics world or scene: two parties go in,
 * and an outcome or a yes or no comes out. A party is a role plus a gimmick type, and the cases
 * swap the sides of several pairs, since a contact may name either party first.
 */
#include <gtest/gtest.h>

#include "Game/ContactRules.h"
#include "Game/Gimmick/GameObject.h"

namespace {

using Party = ContactRules::Party;
using Outcome = ContactOutcome;

// The second field is the gimmick type; -1 marks a party that has none.
const Party kBall{Party::kBall, -1};
const Party kWall{Party::kOther, -1};
const Party kCeiling{Party::kCeiling, -1};
Party gimmick(int type) { return Party{Party::kGimmick, type}; }

TEST(ContactRulesTest, EachPairOfPartiesHasItsOutcome) {
  const struct {
    const char* name;
    Party a, b;
    // True when the other enemies are already down: the same touch on an enemy then wins the stage
    // instead of counting as one hit. It changes nothing for a gear, a line or the ceiling.
    bool othersHit;
    Outcome::Kind kind;
  } cases[] = {
      {"ball on a needle", kBall, gimmick(GameObject::kNeedle), false, Outcome::kBallDies},
      {"needle on the ball", gimmick(GameObject::kNeedle), kBall, false, Outcome::kBallDies},
      {"ball in a black hole", kBall, gimmick(GameObject::kBlackHole), false, Outcome::kBallDies},
      {"ball on a moving needle", gimmick(GameObject::kMovingNeedle), kBall, false, Outcome::kBallDies},
      {"a line on a needle", kWall, gimmick(GameObject::kNeedle), false, Outcome::kPass},
      {"ball on an enemy, others left", kBall, gimmick(GameObject::kFlying), false, Outcome::kEnemyHit},
      {"ball on the last enemy", kBall, gimmick(GameObject::kFlying), true, Outcome::kStageWon},
      {"a line on a moving enemy", gimmick(GameObject::kMoving), kWall, false, Outcome::kEnemyHit},
      {"the ceiling on the last enemy", kCeiling, gimmick(GameObject::kMoving), true, Outcome::kStageWon},
      {"ball in a cannon", kBall, gimmick(GameObject::kCannon), false, Outcome::kCannonCatch},
      {"a line on a cannon", gimmick(GameObject::kCannon), kWall, false, Outcome::kPass},
      {"ball on a gear", kBall, gimmick(GameObject::kGear), true, Outcome::kPass},
      {"ball on a line", kBall, kWall, true, Outcome::kPass},
      {"ball on the ceiling", kCeiling, kBall, true, Outcome::kPass},
      // Two gimmicks: the first decides, so a needle touching an enemy hits nothing.
      {"needle on an enemy", gimmick(GameObject::kNeedle), gimmick(GameObject::kFlying), true, Outcome::kPass},
      {"enemy on a needle", gimmick(GameObject::kFlying), gimmick(GameObject::kNeedle), true, Outcome::kStageWon},
      {"an object node of no gimmick", gimmick(-1), kBall, true, Outcome::kPass},
  };
  for (const auto& c : cases) EXPECT_EQ(ContactRules::kindOf(c.a, c.b, c.othersHit), c.kind) << c.name;
}

// The sign test is strict: 0.01 is processed, 0 and -1 are not. It applies on whichever side the
// ceiling stands; pairs without the ceiling are processed even with a normal of -1.
TEST(ContactRulesTest, TheCeilingProcessesOnlyContactsWhoseNormalPointsUp) {
  const struct {
    Party a, b;
    float normalY;
    bool processed;
  } cases[] = {
      {kCeiling, kBall, 1, true},   {kBall, kCeiling, 0.01f, true},
      {kCeiling, kBall, -1, false}, {gimmick(GameObject::kFlying), kCeiling, 0, false},
      {kBall, kWall, -1, true},     {kBall, gimmick(GameObject::kNeedle), -1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContactRules::processes(c.a, c.b, c.normalY), c.processed)
        << c.a.role << "/" << c.b.role << " " << c.normalY;
  }
}

}  // namespace
