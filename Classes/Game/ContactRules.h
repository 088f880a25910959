#pragma once
#include <vector>

namespace engine {
class Node;
class PhysicsContact;
}  // namespace engine
class GameObject;

// What a beginning contact means in play, for the scene to act on.
struct ContactOutcome {
  enum Kind {
    kPass,         // nothing happens to the play
    kBallDies,     // the ball touched a deadly gimmick
    kEnemyHit,     // an enemy was touched and others remain
    kStageWon,     // the last enemy not yet hit was touched
    kCannonCatch,  // the ball touched a cannon (it enters one that waits)
  };
  Kind kind = kPass;
  bool process = true;            // whether the physics world processes the contact
  engine::Node* ball = nullptr;   // kBallDies, kCannonCatch
  GameObject* gimmick = nullptr;  // kEnemyHit, kStageWon, kCannonCatch
};

// The rules of contacts in play: the ball dies on deadly gimmicks, enemies are hit by
// anything, a cannon catches the ball, and the ceiling lets bodies pass one way. Reads the
// play's gimmicks; changes nothing itself.
class ContactRules {
 public:
  // One side of a contact as the rules see it.
  struct Party {
    enum Role { kOther, kBall, kCeiling, kGimmick };
    Role role = kOther;
    int gimmickType = -1;  // a gimmick's game-object type; -1 for a node that is not one
  };

  explicit ContactRules(const std::vector<GameObject*>& gimmicks);

  ContactOutcome judge(engine::PhysicsContact& contact) const;

  // The rule for two parties: `othersHit` says that every enemy but a touched one is already
  // hit. Where both are gimmicks, the first decides. The ceiling passes what moves upwards
  // through it (`normalY` > 0).
  static ContactOutcome::Kind kindOf(const Party& a, const Party& b, bool othersHit);
  static bool processes(const Party& a, const Party& b, float normalY);

 private:
  static Party partyOf(engine::Node* node);
  bool othersHit(const GameObject* enemy) const;

  const std::vector<GameObject*>& gimmicks;
};
