#pragma once
#include <string>
#include <vector>

#include "scene/Node.h"

namespace engine {
class Scene;
}
class GameObject;

// A test stage with one gimmick of each kind, read from "game_res/tiled/gimmick_test.tmx", and a
// ball bouncing in a closed field, so that the gimmicks can be judged by eye and in motion.
// The frame step drives the gimmicks as play does once the ball is released.
class GimmickTestScene : public engine::Node {
 public:
  static const char* const kMapFile;
  // The scene registry name.
  static const char* const kRegistryName;

  // A physics scene holding a new test stage.
  static engine::Scene* createScene();
  static GimmickTestScene* create();
  bool init() override;
  std::string getDescription() const override { return "GimmickTestScene"; }

  void update(float dt) override;

  const std::vector<GameObject*>& getGimmicks() const { return gimmicks; }
  engine::Node* getBall() const { return ball; }

 private:
  void addBackground();
  void addGimmicks();
  void addFieldWalls();
  void addBall();

  std::vector<GameObject*> gimmicks;  // children of this node
  engine::Node* ball = nullptr;
};
