/*
 * Checks when the retry button starts and stops pulsing by feeding a RestingBallHint one simulated
 * frame after another. A Play holds the scene, and its run method moves things first and then
 * updates the hint with the ball, or with null for a ball out of the world. The outcome is read in
 * two places that must agree: the hint's own flag and the tagged action on the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Game/Gimmick/GameObject.h"
#include "Game/RestingBallHint.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace {

using engine::Vec2;

// A gimmick whose visible node stands where the test puts it.
class MarkerGimmick : public GameObject {
 public:
  MarkerGimmick() {
    objectNode = engine::Node::create();
    objectNode->setContentSize(engine::Size(32, 32));
    objectNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(objectNode);
  }
  void moveTo(const Vec2& at) { objectNode->setPosition(at); }
};

constexpr float kFrame = 1.0f / 60;

// `ball` and `gimmicks` are plain pointers that rely on `layer` having the nodes as children.
// `hint` must stay declared after `button`, because members are initialised in order of
// declaration and it takes button.get().
struct Play {
  engine::RefPtr<engine::Node> layer{engine::Node::create()};
  engine::RefPtr<engine::Node> button{engine::Node::create()};
  engine::Node* ball = engine::Node::create();
  std::vector<GameObject*> gimmicks;
  RestingBallHint hint{button.get()};

  Play() {
    ball->setContentSize(engine::Size(72, 72));
    ball->setAnchorPoint(Vec2(0.5f, 0.5f));
    ball->setPosition(480, 400);
    layer->addChild(ball);
  }
  MarkerGimmick* addGimmick(const Vec2& at) {
    auto* gimmick = new MarkerGimmick();
    gimmick->autorelease();
    gimmick->moveTo(at);
    layer->addChild(gimmick);
    gimmicks.push_back(gimmick);
    return gimmick;
  }
  // `seconds` of frames; `each` moves things before every frame (frame number given).
  void run(float seconds, const std::function<void(int)>& each = nullptr, bool ballInWorld = true) {
    // Adding 0.5 rounds to whole frames: 2.9 s gives 174 and 3.1 s gives 186, on either side of
    // the 180 frames in 3 s.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      if (each) each(i);
      hint.update(kFrame, ballInWorld ? ball : nullptr, gimmicks);
    }
  }
};

TEST(RestingBallHintTest, TheRetryButtonPulsesOnlyForABallAtRestThatNoMovingGimmickCanReach) {
  // The trembling ball jumps 3 px every frame yet rests, while the creeping one moves 0.2 px a
  // frame yet does not, as it covers 59.8 px in 5 s. Comparing a frame only with the one before
  // could not tell them apart.
  const struct {
    const char* name;
    std::function<void(Play&)> play;
    bool pulses;
  } cases[] = {
      {"a ball at rest for 2.9 s", [](Play& p) { p.run(2.9f); }, false},
      {"a ball at rest for 3.1 s", [](Play& p) { p.run(3.1f); }, true},
      {"a ball that trembles within the distance",
       [](Play& p) { p.run(3.1f, [&p](int i) { p.ball->setPosition(480 + (i % 2) * 3, 400); }); }, true},
      {"a ball that creeps on", [](Play& p) { p.run(5, [&p](int i) { p.ball->setPosition(480 + i * 0.2f, 400); }); },
       false},
      {"a ball out of the world", [](Play& p) { p.run(5, nullptr, false); }, false},
      {"a still gimmick beside the ball",
       [](Play& p) {
         // The centres are 50 px apart, less than the half widths 36 + 16, so the boxes overlap; a
         // gimmick that stands still must not hold the pulse back.
         p.addGimmick(Vec2(530, 400));
         p.run(3.1f);
       },
       true},
      {"a gimmick moving to and fro beside the ball",
       [](Play& p) {
         MarkerGimmick* mover = p.addGimmick(Vec2(700, 400));
         p.run(5, [mover](int i) { mover->moveTo(Vec2(540 + (i % 120), 400)); });
       },
       false},
      {"a gimmick moving far away",
       [](Play& p) {
         MarkerGimmick* mover = p.addGimmick(Vec2(100, 900));
         p.run(3.1f, [mover](int i) { mover->moveTo(Vec2(100 + (i % 120), 900)); });
       },
       true},
      {"a gimmick that came near and stopped 3 s ago",
       [](Play& p) {
         MarkerGimmick* mover = p.addGimmick(Vec2(700, 400));
         // 60 frames bring it from x 700 to 582; the rest time that follows is a separate run
         // without motion.
         p.run(1, [mover](int i) { mover->moveTo(Vec2(700 - i * 2, 400)); });
         p.run(3.1f);
       },
       true},
  };
  for (const auto& c : cases) {
    Play play;
    c.play(play);
    EXPECT_EQ(play.hint.isPulsing(), c.pulses) << c.name;
    EXPECT_EQ(play.button->getActionByTag(RestingBallHint::kPulseTag) != nullptr, c.pulses) << c.name;
  }
}

TEST(RestingBallHintTest, ThePulseStopsWhenTheBallMovesAgainAndLeavesTheButtonsScale) {
  Play play;
  // A scale other than 1 shows whether stopping the pulse restores the button's own scale or just
  // resets it to 1.
  play.button->setScale(0.8f);
  play.run(3.1f);
  ASSERT_TRUE(play.hint.isPulsing());
  play.ball->setPosition(600, 400);
  play.run(kFrame);
  EXPECT_FALSE(play.hint.isPulsing());
  EXPECT_EQ(play.button->getActionByTag(RestingBallHint::kPulseTag), nullptr);
  EXPECT_FLOAT_EQ(play.button->getScale(), 0.8f);
}

}  // namespace
