#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "Game/Gimmick/GimmickCatalog.h"
#include "scene/Node.h"

class GimmickProperties;

// Every gimmick of a stage: a node that owns its visible node (`objectNode`, which carries the
// physics body and is named "enemy" so that contacts find the gimmick as its parent) and, for
// some kinds, a second node. The play loop drives it through the virtual operations below.
// The kinds (GameObject::kBlackHole ...) come from GimmickCatalog, their one definition.
class GameObject : public engine::Node, public GimmickCatalog {
 public:
  // Name of the visible node that carries a gimmick's body.
  static const char* const kObjectNodeName;
  // Tile size of the stage grid.
  static constexpr int kTileSize = 32;
  // Mass of a body-list body when the map gives none.
  static constexpr float kDefaultMass = 50.0f;

  virtual void updateObject(float dt, const engine::Vec2& point) {}
  // The impulse for the ball this frame.
  virtual engine::Vec2 getBallImpulse(float dt, const engine::Vec2& ballPosition) { return engine::Vec2::ZERO; }
  // Reaction to being hit or collected.
  virtual void playDamageAnimation() {}
  // One frame of the gimmick's own motion; `ballReleased` once the player dropped the ball.
  virtual void proceedStep(float dt, bool ballReleased, const engine::Vec2& point) {}
  virtual bool isCollided() { return collided; }

  GameObjectType getGameObjectType() const { return gameObjectType; }
  bool canApplyImpulse() const { return applyImpulse; }
  // Pauses or resumes the actions and timelines of the gimmick's nodes.
  void setPause(bool pause);

  engine::Node* getObjectNode() const { return objectNode; }
  engine::Node* getAuxiliaryNode() const { return auxiliaryNode; }
  int getTileWidth() const { return tileWidth; }
  int getTileHeight() const { return tileHeight; }

  // The y of the play field's bottom edge: 227 on screens shorter than the design, else 360.
  static float fieldBaseY();
  // A rectangle in field space (map pixels, y up from the field's bottom) in scene space.
  static engine::Rect sceneRectOf(const engine::Rect& fieldRect);
  // From a map position to the centre of a w × h tile footprint: ((1 − w/2) × 32, (1 − h/2) × 32).
  static engine::Vec2 footprintOffset(float w, float h);
  // Scene position of a w × h tile footprint whose map position is (x, y).
  static engine::Vec2 placeFootprint(float x, float y, float w, float h);

 protected:
  GameObject() = default;

  void setKind(GameObjectType type, bool impulse, int width, int height);
  // The keys every kind reads ("x", "y", "mass"; "radius", "density", "restitution" and
  // "friction" are read and ignored: the body list fixes shape and material).
  void readCommonKeys(const GimmickProperties& properties);
  // The placement rule for the current footprint.
  engine::Vec2 placedPosition() const;
  // objectNode from the layout cache, at `position`, named "enemy".
  void buildObjectNode(const std::string& layoutFile, const engine::Vec2& position, const std::string& kind);
  // Static body-list body on objectNode with the map's mass and contact-test mask 1.
  void attachListBody(const std::string& bodyName, const std::string& kind);
  void addObjectNode(int depth);
  void playLoop(const std::string& layoutFile, const std::string& animation);
  // Takes objectNode's body out of the world and plays `animation` once.
  void removeBodyAndPlay(const std::string& layoutFile, const std::string& animation);
  // The enemy look shared by flying and moving enemies: "game_enemy.csb" with body "enemy_0"
  // at depth 0, "wait" looping, one face text of three.
  void buildEnemy(const engine::Vec2& position, const std::string& kind);
  // An enemy's hit: its body leaves the world, "damage" plays, and it counts as collided.
  void takeEnemyHit();
  // Binds an action that only proceedStep advances and keeps a reference to it. It is primed
  // with a zero step, so the first stepped frame already moves the target.
  static engine::RefPtr<engine::Action> bindSteppedAction(engine::Action* action, engine::Node* target);
  // A stepped turn of `degreesPerSecond` for ever.
  static engine::RefPtr<engine::Action> bindSpin(engine::Node* target, float degreesPerSecond);

  engine::Node* auxiliaryNode = nullptr;
  engine::Node* objectNode = nullptr;
  GameObjectType gameObjectType = kNone;
  bool applyImpulse = false;
  int tileWidth = 0;
  int tileHeight = 0;
  bool collided = false;

  // Map position and body mass from the common keys.
  int mapX = 0;
  int mapY = 0;
  float mass = kDefaultMass;
};
