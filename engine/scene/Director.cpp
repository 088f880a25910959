/*
 * Drives the frame loop and owns the services that nodes use: scheduler, actions, events, renderer
 * and textures. While a scene is running, a change is only recorded by replaceScene; setNextScene
 * carries it out between the scheduler's update and drawing, so a scheduled callback can replace
 * the very scene it belongs to. The running and the pending scene each hold one reference, which
 * moves along with the pointer.
 */
#include "scene/Director.h"

#include "network/HttpClient.h"

#include "actions/ActionManager.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "input/EventDispatcher.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "scene/TransitionFade.h"

namespace engine {
namespace {
// Kept outside the object so that it can be read without creating the director or touching a
// destroyed one.
bool& alive() {
  static bool value = false;
  return value;
}
}  // namespace

Director* Director::getInstance() {
  // The pool is made first so that it is destroyed after the director, whose destructor drains it.
  AutoreleasePool::getInstance();
  static Director instance;
  return &instance;
}

// Also null before the first getInstance call, so asking never creates the director.
Director* Director::getInstanceIfAlive() { return alive() ? getInstance() : nullptr; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {
  alive() = true;
  renderer_ = std::make_unique<Renderer>(std::make_unique<NullRenderBackend>());
  // Actions advance as one scheduler target, so they stand still whenever mainLoop skips the
  // scheduler.
  scheduler_->scheduleUpdate(actionManager_.get(), Scheduler::kPrioritySystem,
                             [this](float dt) { actionManager_->update(dt); }, false);
  updateVisibleSize();
}

Director::~Director() {
  // The alive flag is still true here, so nodes destroyed by the reset can unregister from the
  // services.
  reset();
  textureCache_->removeAllTextures();
  alive() = false;
}

void Director::reset() {
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (runningScene_) {
    Scene* scene = runningScene_;
    // Cleared before the exit calls, so getRunningScene already gives null inside them.
    runningScene_ = nullptr;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
    scene->release();
  }
  // Answers to requests of the scenes just dropped are never delivered.
  if (HttpClient* http = HttpClient::getInstanceIfAlive()) http->reset();
  AutoreleasePool::getInstance().clear();
  captures_.clear();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  animating_ = true;
  endRequested_ = false;
  totalFrames_ = 0;
}

void Director::setRenderBackend(std::unique_ptr<RenderBackend> backend) {
  if (!backend) return;
  // Texture ids belong to the backend that made them, so the cache is emptied before the swap.
  textureCache_->removeAllTextures();
  renderer_ = std::make_unique<Renderer>(std::move(backend));
  updateVisibleSize();
}

void Director::setDesignResolutionSize(float width, float height) {
  designSize_ = Size(width, height);
  updateVisibleSize();
}

void Director::updateVisibleSize() {
  Size out = renderer_->getBackend()->getOutputSize();
  if (out.width > 0 && out.height > 0) {
    // With design width 960 and an output of 1080 by 1920, the height becomes 960 * 1920 / 1080,
    // about 1706.7. An output without a size falls back to the design size, which also avoids
    // dividing by zero.
    visibleSize_ = Size(designSize_.width, designSize_.width * out.height / out.width);
  } else {
    visibleSize_ = designSize_;
  }
  renderer_->setDesignSize(visibleSize_);
}

Vec2 Director::convertToDesign(const Vec2& outputPixel) const { return renderer_->outputToDesign(outputPixel); }

void Director::runWithScene(Scene* scene) {
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  replaceScene(scene);
  setNextScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  // Retained before the pending scene is released, so naming the same scene twice cannot destroy
  // it.
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
  nextAlreadyEntered_ = false;
}

void Director::replaceSceneWithFade(Scene* scene, float duration) {
  if (!scene) return;
  replaceScene(TransitionFade::create(duration, scene));
}

// Three cases. A fade takes over the old scene and puts off its exit. A plain change exits and
// cleans up the old scene before the new one enters. When a fade ends, the new scene has already
// entered, so it only gets onEnterTransitionDidFinish.
void Director::setNextScene() {
  Scene* next = nextScene_;
  // Emptied up front, so a replaceScene made inside the lifecycle calls below is kept for the next
  // frame.
  nextScene_ = nullptr;
  const bool alreadyEntered = nextAlreadyEntered_;
  nextAlreadyEntered_ = false;
  auto* transition = dynamic_cast<TransitionFade*>(next);
  Scene* previous = runningScene_;
  runningScene_ = next;  // owns the reference taken in replaceScene
  if (previous) {
    if (transition) {
      transition->setOutScene(previous);  // the transition exits it when done
    } else if (!alreadyEntered) {
      previous->onExitTransitionDidStart();
      previous->onExit();
      previous->cleanup();
    } else {
      previous->onExit();  // the finished transition
      previous->cleanup();
    }
    previous->release();
  }
  if (alreadyEntered) {
    next->onEnterTransitionDidFinish();
  } else {
    next->onEnter();
    if (!transition) next->onEnterTransitionDidFinish();
  }
}

void Director::mainLoop(float dt) {
  if (!animating_) {
    // A stopped loop still empties the pool, or objects autoreleased meanwhile would pile up.
    AutoreleasePool::getInstance().clear();
    return;
  }
  scheduler_->update(dt);
  if (nextScene_) setNextScene();
  drawScene(dt);
  AutoreleasePool::getInstance().clear();
  ++totalFrames_;
}

void Director::drawScene(float dt) {
  renderer_->setDiscarding(rasterizesOnlyCaptures_ && captures_.empty());
  renderer_->beginFrame(clearColor_);
  if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::IDENTITY, 255, Color3B::WHITE);
  if (captures_.empty()) {
    renderer_->endFrame();
    return;
  }
  Image frame;
  renderer_->endFrame(&frame);
  std::vector<std::function<void(const Image&)>> callbacks;
  // Swapped out first, so a callback that asks for another capture gets the next frame and does
  // not grow the vector being walked.
  callbacks.swap(captures_);
  for (auto& callback : callbacks) callback(frame);
}

void Director::captureNextFrame(std::function<void(const Image&)> callback) {
  if (callback) captures_.push_back(std::move(callback));
}

void Director::captureScreen(const std::string& path, std::function<void(bool, const std::string&)> callback) {
  // Path and callback are captured by value because the lambda runs later, when the frame has been
  // drawn.
  captureNextFrame([path, callback](const Image& frame) {
    bool ok = frame.saveToPNG(path);
    if (!ok) log("Director: screen capture to %s failed", path.c_str());
    if (callback) callback(ok, path);
  });
}

void Director::enterBackground() {
  if (delegate_) delegate_->applicationDidEnterBackground();
}

void Director::enterForeground() {
  if (delegate_) delegate_->applicationWillEnterForeground();
}

}  // namespace engine
