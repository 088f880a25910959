/*
 * Runs one scene through a single main-loop step and returns the picture, resetting the shared
 * director before and after so that no scene is carried over.
 */
#include "FrameCapture.h"

#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace testing_support {

engine::Image captureOneFrame(std::unique_ptr<engine::RenderBackend> backend,
                              const std::function<void(engine::Scene*)>& build) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setRenderBackend(std::move(backend));
  director->setDesignResolutionSize(960, 1704);
  engine::Scene* scene = engine::Scene::create();
  build(scene);
  director->runWithScene(scene);
  engine::Image frame;
  // Requested before the loop step that draws; the callback writes into a local, so it must run
  // before this function returns.
  director->captureNextFrame([&frame](const engine::Image& image) { frame = image; });
  director->mainLoop(1.f / 60);
  director->reset();
  director->setRenderBackend(std::make_unique<engine::NullRenderBackend>());
  return frame;
}

}  // namespace testing_support
