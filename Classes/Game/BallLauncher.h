#pragma once
#include <vector>

#include "Game/PlayField.h"

namespace engine {
class Node;
class PhysicsBody;
}  // namespace engine
class Cannon;
class GameObject;
struct PlaySettings;

// The ball: dropped from the character's hand, caught by a cannon, shot out of it, broken on
// a deadly gimmick. The ball goes on `layer` with the play's mass and moment.
class BallLauncher {
 public:
  static constexpr int kBallDepth = 5;
  static constexpr const char* kBallName = PlayField::kBallName;
  static const char* const kBreakParticle;
  static constexpr int kParticleDepth = 5;

  BallLauncher(engine::Node* layer, const PlaySettings& settings, int characterId);

  // The ball sprite at the character's "item" node, with its dynamic body; nothing without
  // the character or its "item".
  void initializeBall(engine::Node* character);
  // The ball enters `cannon` when it waits: hidden, moved to it, out of the world. False when
  // there is no ball or the cannon does not wait.
  bool enterCannon(Cannon* cannon);
  // Every loaded cannon among `gimmicks` fires the ball along its barrel. False when there is no ball.
  bool shoot(const std::vector<GameObject*>& gimmicks);
  // A fresh ball with a fresh body where the old one is (the old one may be dead or in a cannon).
  void renewBall();
  // The ball breaks: hidden, out of the world, the break particle in its place. The seconds
  // the particle plays.
  float breakBall(engine::Node* ball);
  // The ball's body with the play's mass and moment, attached to `ball`.
  engine::PhysicsBody* attachBallBody(engine::Node* ball) const;
  // The body every ball gets: body-list "item", dynamic and turning, contact-test mask 1; null
  // (logged by the body list) when the list lacks it.
  static engine::PhysicsBody* createBallBody(float mass, float moment);

 private:
  engine::Node* ball() const;
  std::string itemPicture() const;

  engine::Node* layer;
  const PlaySettings& settings;
  int characterId;
};
