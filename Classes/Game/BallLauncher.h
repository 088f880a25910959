#pragma once

namespace engine {
class Node;
class PhysicsBody;
}  // namespace engine
class Cannon;
class GameScene;

// The ball: dropped from the character's hand, caught by a cannon and shot out of it.
class BallLauncher {
 public:
  static constexpr int kBallDepth = 5;
  static const char* const kBallName;

  explicit BallLauncher(GameScene& scene);

  // The ball sprite at the character's "item" node, with its dynamic body; nothing without
  // the character or its "item".
  void initializeBall();
  // The ball enters an idle cannon: hidden, moved to it, out of the world; shoot button on.
  void enterCannon(Cannon* cannon);
  // Every loaded cannon fires the ball along its barrel. False when there is no ball.
  bool shoot();
  // A fresh ball with a fresh body where the old one is (the old one may be dead or in a cannon).
  void renewBall();
  // The ball's body with the play's mass and moment, attached to `ball`.
  engine::PhysicsBody* attachBallBody(engine::Node* ball) const;
  // The body every ball gets: body-list "item", dynamic and turning, contact-test mask 1; null
  // (logged by the body list) when the list lacks it.
  static engine::PhysicsBody* createBallBody(float mass, float moment);

 private:
  GameScene& scene;
};
