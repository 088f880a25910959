#pragma once

namespace engine {
class Node;
class PhysicsContact;
}  // namespace engine
class GameObject;
class GameScene;

// What a beginning contact means in play: the ball dies on deadly gimmicks, enemies are hit
// by anything, an idle cannon catches the ball, and the ceiling lets bodies pass one way.
class ContactRules {
 public:
  static const char* const kBreakParticle;
  static constexpr int kParticleDepth = 5;

  explicit ContactRules(GameScene& scene);

  // Whether the physics world should process the contact.
  bool onContactBegin(engine::PhysicsContact& contact);

 private:
  void killBall(engine::Node* ball);
  void hitEnemy(GameObject* enemy);

  GameScene& scene;
};
