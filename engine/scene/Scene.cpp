/*
 * Steps a scene's subsystems while the scene is entered, and looks through a wrapper scene to its
 * children for the background colour and class name. onEnter registers updateSystems with the
 * director's scheduler and onExit removes it again.
 */
#include "scene/Scene.h"

#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace engine {

Scene* Scene::create() { return createRef<Scene>(); }

bool Scene::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

void Scene::addSystem(std::unique_ptr<SceneSystem> system) {
  if (system) systems_.push_back(std::move(system));
}

void Scene::updateSystems(float dt) {
  for (auto& s : systems_) s->update(dt);
}

void Scene::onEnter() {
  Node::onEnter();
  // Keyed by the address of systems_ rather than the scene, so this entry stays separate from
  // updates scheduled under the scene's own pointer.
  Director::getInstance()->getScheduler()->scheduleUpdate(
      &systems_, Scheduler::kPrioritySystem + 1, [this](float dt) { updateSystems(dt); }, false);
}

void Scene::onExit() {
  Director::getInstance()->getScheduler()->unscheduleUpdate(&systems_);
  Node::onExit();
}

Color4B Scene::getBackgroundColor() const {
  if (hasBackgroundColor_) return backgroundColor_;
  // The first direct child that is a Scene decides, even if it only has its default colour to
  // give.
  for (Node* child : getChildren()) {
    if (auto* scene = dynamic_cast<Scene*>(child)) return scene->getBackgroundColor();
  }
  return backgroundColor_;
}

std::string Scene::getSceneClassName() const {
  // A game scene class is a child whose description names it; the wrapper itself says "Scene".
  for (Node* child : getChildren()) {
    std::string d = child->getDescription();
    // The size test passes over a plain "Scene" child; for "GameScene", 9 characters long, the
    // comparison starts at index 4.
    if (d != "Node" && d.size() > 5 && d.compare(d.size() - 5, 5, "Scene") == 0) return d;
  }
  return getDescription();
}

}  // namespace engine
