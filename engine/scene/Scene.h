#pragma once
#include <memory>
#include <vector>

#include "scene/Node.h"

namespace engine {

// A per-scene subsystem stepped with the scene's frame (the physics world is one).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void update(float dt) = 0;
};

// The root of what the director shows. Its size is the visible design size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  std::string getDescription() const override { return "Scene"; }

  // The systems are stepped before the scene's nodes, in the order added.
  void addSystem(std::unique_ptr<SceneSystem> system);
  template <typename T>
  T* getSystem() const {
    for (const auto& s : systems_) {
      if (auto* found = dynamic_cast<T*>(s.get())) return found;
    }
    return nullptr;
  }
  void updateSystems(float dt);

  void onEnter() override;
  void onExit() override;

  // The name of the class that made this scene (GameScene, TitleScene...), for scripts and logs.
  // The game's scenes are wrapped in a plain scene; this looks through the wrapper.
  virtual std::string getSceneClassName() const;

  // The colour of the bars around the scene when the output has another shape; a wrapper
  // without a colour of its own shows its game scene's.
  void setBackgroundColor(const Color4B& color) {
    backgroundColor_ = color;
    hasBackgroundColor_ = true;
  }
  virtual Color4B getBackgroundColor() const;

 private:
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  Color4B backgroundColor_{0, 0, 0, 255};
  bool hasBackgroundColor_ = false;
};

}  // namespace engine
