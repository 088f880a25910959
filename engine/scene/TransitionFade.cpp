/*
 * Draws one of two scenes at a time under a full-size quad of the fade colour, whose opacity peaks
 * at the midpoint. The incoming scene is entered along with the transition, so both scenes are
 * held during the fade. When update reaches the duration, finish exits and releases the outgoing
 * scene and hands the incoming one to the director.
 */
#include "scene/TransitionFade.h"

#include <algorithm>
#include <new>

#include "input/EventDispatcher.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
  if (!inScene) return nullptr;
  auto* t = new (std::nothrow) TransitionFade();
  if (!t || !t->init()) {
    delete t;
    return nullptr;
  }
  t->duration_ = duration > 0 ? duration : 0.f;
  t->color_ = color;
  inScene->retain();
  t->inScene_ = inScene;
  t->autorelease();
  return t;
}

TransitionFade::~TransitionFade() {
  if (inScene_) inScene_->release();
  if (outScene_) outScene_->release();
}

void TransitionFade::setOutScene(Scene* scene) {
  // Retaining before releasing keeps the scene alive when the same one is set again.
  if (scene) scene->retain();
  if (outScene_) outScene_->release();
  outScene_ = scene;
  if (outScene_) outScene_->onExitTransitionDidStart();
}

float TransitionFade::getCoverage() const {
  // Avoids dividing by a zero half; with no duration the incoming scene is shown at once and the
  // first update finishes.
  if (duration_ <= 0) return 0.f;
  const float half = duration_ / 2;
  // With a duration of 2, elapsed 0.5 gives 0.5 / 1 = 0.5 and elapsed 1.5 gives 1 - 0.5 / 1 = 0.5;
  // past the end the result stays at 0.
  return elapsed_ < half ? elapsed_ / half : std::max(0.f, 1.f - (elapsed_ - half) / half);
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  Director::getInstance()->getEventDispatcher()->setEnabled(false);
  inScene_->onEnter();
  scheduleUpdate();
}

void TransitionFade::onExit() {
  Scene::onExit();
  Director::getInstance()->getEventDispatcher()->setEnabled(true);
  if (finished_) return;
  // Torn down mid-fade (the director was reset): neither scene will run, so neither may stay
  // scheduled once this transition lets go of them.
  for (Scene* scene : {outScene_, inScene_}) {
    if (!scene) continue;
    scene->onExit();
    scene->cleanup();
  }
}

void TransitionFade::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  if (elapsed_ >= duration_) finish();
}

void TransitionFade::finish() {
  // Set first so that further updates do nothing and onExit leaves the incoming scene running
  // instead of exiting and cleaning it up.
  finished_ = true;
  if (outScene_) {
    outScene_->onExit();
    outScene_->cleanup();
    outScene_->release();
    outScene_ = nullptr;
  }
  Director* director = Director::getInstance();
  director->replaceScene(inScene_);
  // The incoming scene was already entered in onEnter, so the director is told not to treat it as
  // new.
  director->nextAlreadyEntered_ = true;
}

Color4B TransitionFade::getBackgroundColor() const {
  const Scene* shown = elapsed_ < duration_ / 2 ? outScene_ : inScene_;
  const Color4B under = shown ? shown->getBackgroundColor() : Color4B(color_, 255);
  const float t = std::clamp(getCoverage(), 0.f, 1.f);
  // The operands promote to int, so b - a may be negative; 200 towards 0 at t = 0.5 gives 100.5,
  // stored as 100.
  auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
  return Color4B(mix(under.r, color_.r), mix(under.g, color_.g), mix(under.b, color_.b), 255);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                           const Color3B& parentColor) {
  // The switch falls at the midpoint, when the quad is opaque and hides the change.
  Scene* shown = elapsed_ < duration_ / 2 ? outScene_ : inScene_;
  if (shown) shown->visit(renderer, parentTransform, parentOpacity, parentColor);
  const Size size = renderer.getDesignSize();
  const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height)};
  const auto alpha = static_cast<uint8_t>(std::clamp(getCoverage(), 0.f, 1.f) * 255.f + 0.5f);
  renderer.drawQuad(nullptr, corners, Rect(0, 0, 1, 1), Color4B(color_, alpha));
}

}  // namespace engine
