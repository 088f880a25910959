/*
 * Keeps the one Director that owns the scheduler, actions, events, textures and renderer and steps
 * them frame by frame. A scene asked for is parked in nextScene_; mainLoop runs the scheduled
 * work, swaps the parked scene in, draws it and drains the autorelease pool. Layout takes its own
 * path: the output size gives visibleSize_ for new scenes, while fitRenderer places the running
 * scene, in the shape it already has, on that output. Both scene pointers own a reference, taken
 * in replaceScene and given back in setNextScene or reset.
 */
#include "scene/Director.h"

#include <algorithm>
#include <cmath>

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
// A plain bool needs no destruction, so it can still be read at exit once the director is gone.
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

// Also null before the first getInstance(), so asking does not create a director.
Director* Director::getInstanceIfAlive() { return alive() ? getInstance() : nullptr; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {
  alive() = true;
  renderer_ = std::make_unique<Renderer>(std::make_unique<NullRenderBackend>());
  scheduler_->scheduleUpdate(
      actionManager_.get(), Scheduler::kPrioritySystem, [this](float dt) { actionManager_->update(dt); }, false);
  applyVisibleSize();
}

// Scenes go while alive() is still true and the managers exist, because node destructors
// unregister through them; nodes destroyed later find no director and skip that.
Director::~Director() {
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
    // Cleared before the exit calls, so code run by them sees no running scene.
    Scene* scene = runningScene_;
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

// A null backend is ignored. The old Renderer is destroyed here, so pointers from getRenderer()
// must be fetched again, and the new one needs its design area set anew.
void Director::setRenderBackend(std::unique_ptr<RenderBackend> backend) {
  if (!backend) return;
  textureCache_->removeAllTextures();
  renderer_ = std::make_unique<Renderer>(std::move(backend));
  applyVisibleSize();
}

void Director::setDesignResolutionSize(float width, float height) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
    log("Director: design size %g x %g refused", static_cast<double>(width), static_cast<double>(height));
    return;
  }
  designSize_ = Size(width, height);
  applyVisibleSize();
}

void Director::setVisibleHeightRange(float minHeight, float maxHeight) {
  // A range that is not valid removes the bound instead of keeping the old one. Stored bounds
  // therefore have min <= max, which std::clamp requires.
  const bool bounded = minHeight > 0 && maxHeight >= minHeight && std::isfinite(maxHeight);
  minVisibleHeight_ = bounded ? minHeight : 0;
  maxVisibleHeight_ = bounded ? maxHeight : 0;
  applyVisibleSize();
}

void Director::updateVisibleSize() {
  const Size out = renderer_->getBackend()->getOutputSize();
  if (!runningScene_) {
    applyVisibleSize();
    return;
  }
  // A window being dragged reports a new size every frame: screens are laid out only for the
  // size it comes to rest at.
  if (!outputPending_ || out.width != pendingOutput_.width || out.height != pendingOutput_.height) {
    // Only a size that differs from the pending one restarts the wait; the same size reported
    // again keeps pendingSince_.
    pendingOutput_ = out;
    pendingSince_ = totalFrames_;
    outputPending_ = true;
  }
  fitRenderer();
}

void Director::applyVisibleSize() {
  outputPending_ = false;
  const Size out = renderer_->getBackend()->getOutputSize();
  const Size before = visibleSize_;
  float height = designSize_.height;
  // With a 960 wide design, an output of 1080 x 2400 gives 960 * 2400 / 1080 = 2133.3 points,
  // which a range ending at 2000 cuts to 2000. An output under one pixel keeps the design height.
  if (out.width >= 1 && out.height >= 1) height = designSize_.width * out.height / out.width;
  if (maxVisibleHeight_ > 0) height = std::clamp(height, minVisibleHeight_, maxVisibleHeight_);
  visibleSize_ = Size(designSize_.width, height);
  fitRenderer();
  if (before.width != visibleSize_.width || before.height != visibleSize_.height || out.width != fittedOutput_.width ||
      out.height != fittedOutput_.height) {
    const Rect v = renderer_->getViewport();
    log("Director: output %g x %g pixels: design %g x %g points at %g pixels a point, at (%g, %g)",
        static_cast<double>(out.width), static_cast<double>(out.height), static_cast<double>(visibleSize_.width),
        static_cast<double>(visibleSize_.height), static_cast<double>(renderer_->getScale()),
        static_cast<double>(v.origin.x), static_cast<double>(v.origin.y));
  }
  fittedOutput_ = out;
}

void Director::fitRenderer() {
  // The running scene keeps the shape it was laid out for; a new one takes the visible size.
  Size design = visibleSize_;
  if (runningScene_ && runningScene_->getContentSize().height > 0) {
    design = Size(designSize_.width, runningScene_->getContentSize().height);
  }
  const Size out = renderer_->getBackend()->getOutputSize();
  if (!(out.width >= 1 && out.height >= 1)) {
    renderer_->setDesignArea(design, Rect());
    return;
  }
  // The smaller ratio makes both sides fit. For 960 x 2000 points on 1080 x 2400 pixels it is
  // min(1.125, 1.2) = 1.125, so 2250 rows are drawn with a bar of 75 above and below.
  const float scale = std::min(out.width / design.width, out.height / design.height);
  // Whole pixels, centred; an output within half a pixel of the shape has no bars.
  const float barX = std::floor((out.width - design.width * scale) / 2);
  const float barY = std::floor((out.height - design.height * scale) / 2);
  if (barX < 1 && barY < 1) {
    renderer_->setDesignArea(design, Rect());
    return;
  }
  // Subtracting the floored bars gives an odd spare pixel to the drawn area and keeps the bars
  // equal.
  renderer_->setDesignArea(design, Rect(barX, barY, out.width - 2 * barX, out.height - 2 * barY));
}

Vec2 Director::convertToDesign(const Vec2& outputPixel) const { return renderer_->outputToDesign(outputPixel); }

bool Director::isInBars(const Vec2& p) const {
  const Size out = renderer_->getBackend()->getOutputSize();
  const Rect v = renderer_->getViewport();
  if (v.size.width >= out.width && v.size.height >= out.height) return false;
  // Compares with the size the renderer draws, not visibleSize_, as the running scene may still
  // have an older shape. Points on the edge count as inside.
  const Size& drawn = renderer_->getDesignSize();
  return !(p.x >= 0 && p.y >= 0 && p.x <= drawn.width && p.y <= drawn.height);
}

float Director::getOutputScale() const { return renderer_->getScale(); }

// The first scene is entered at once, before any frame; with one already running, the change waits
// for mainLoop.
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
  // Retained before the waiting scene is released, so asking twice for the same scene cannot
  // destroy it. The last request before the swap wins.
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
  nextAlreadyEntered_ = false;
}

void Director::replaceSceneWithFade(Scene* scene, float duration) {
  if (!scene) return;
  replaceScene(TransitionFade::create(duration, scene));
}

void Director::setNextScene() {
  Scene* next = nextScene_;
  // Emptied before any scene callback runs, so a replacement asked for by one of them is kept for
  // the next frame.
  nextScene_ = nullptr;
  const bool alreadyEntered = nextAlreadyEntered_;
  nextAlreadyEntered_ = false;
  auto* transition = dynamic_cast<TransitionFade*>(next);
  Scene* previous = runningScene_;
  runningScene_ = next;  // owns the reference taken in replaceScene
  if (previous) {
    // Three ways out for the old scene: a fade takes it over still running, a plain change takes
    // it through the full exit, and a finished fade gets only onExit and cleanup.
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
  // Comes after onEnter, so the fit uses the new scene's content height.
  fitRenderer();
}

void Director::mainLoop(float dt) {
  if (!animating_) {
    AutoreleasePool::getInstance().clear();
    return;
  }
  // A size first seen when totalFrames_ is 100 is applied at 115, before the scheduler runs, so
  // scenes built in that frame are laid out for it.
  if (outputPending_ && totalFrames_ - pendingSince_ >= kSettleFrames) applyVisibleSize();
  scheduler_->update(dt);
  // Swapping between update and drawing lets the new scene be drawn in the same frame.
  if (nextScene_) setNextScene();
  drawScene(dt);
  AutoreleasePool::getInstance().clear();
  ++totalFrames_;
}

void Director::drawScene(float dt) {
  renderer_->setDiscarding(rasterizesOnlyCaptures_ && captures_.empty());
  if (runningScene_) renderer_->setBarColor(runningScene_->getBackgroundColor());
  renderer_->beginFrame(clearColor_);
  if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::IDENTITY, 255, Color3B::WHITE);
  if (captures_.empty()) {
    renderer_->endFrame();
    return;
  }
  Image frame;
  renderer_->endFrame(&frame);
  std::vector<std::function<void(const Image&)>> callbacks;
  // Taken out first, so a callback that asks for another capture gets the next frame and does not
  // change the list being walked.
  callbacks.swap(captures_);
  for (auto& callback : callbacks) callback(frame);
}

void Director::captureNextFrame(std::function<void(const Image&)> callback) {
  if (callback) captures_.push_back(std::move(callback));
}

void Director::captureScreen(const std::string& path, std::function<void(bool, const std::string&)> callback) {
  // Captures copies, since this runs while a later frame is drawn, after the caller's arguments
  // may be gone.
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
