/*
 * Advances the play by one frame and gathers what happened into a StepEvents value that the caller
 * acts on afterwards. Gimmicks step first, so the ball is then tested against where they stand in
 * this frame; pushes, coins, trigger areas and the fall follow only while the ball has a physics
 * body. State that outlasts the frame, such as the sound gates, the coin flags and each area's
 * fired flag, lives in the shared PlayField.
 */
#include "Game/PlayStep.h"

#include <algorithm>

#include "Game/Gimmick/Coin.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/MovingGimmick.h"
#include "Game/PlayField.h"
#include "SceneBase/SoundManager.h"
#include "physics/PhysicsBody.h"

PlayStep::PlayStep(PlayField& field) : field(field) {}

// Clamping the centre into the rectangle gives the nearest point, and squared distances are
// compared, so a touch at exactly the radius counts. For a rectangle from (0, 0) to (10, 10),
// centre (13, 14) and radius 5, the nearest point is (10, 10) and 9 + 16 <= 25 holds.
bool PlayStep::intersectsCircle(const engine::Rect& rect, const engine::Vec2& centre, float radius) {
  const float nearestX = std::max(rect.getMinX(), std::min(centre.x, rect.getMaxX()));
  const float nearestY = std::max(rect.getMinY(), std::min(centre.y, rect.getMaxY()));
  const float dx = centre.x - nearestX, dy = centre.y - nearestY;
  return dx * dx + dy * dy <= radius * radius;
}

engine::Vec2 PlayStep::windImpulse(const WindArea& area, const engine::Vec2& ball) {
  const engine::Rect r = GameObject::sceneRectOf(area.rect);
  // The sign of each component picks the downwind edge from which the share is measured. With an
  // area from x 100 to 300 and an impulse x of 4, a ball at 150 gets (300 - 150) / 200 = 0.75 of
  // it, so 3.
  const float ix = area.impulse.x, iy = area.impulse.y;
  // An area without width or height pushes nothing rather than dividing by zero.
  const float fx = r.size.width > 0 ? (ix > 0 ? r.getMaxX() - ball.x : ball.x - r.getMinX()) / r.size.width : 0;
  const float fy = r.size.height > 0 ? (iy > 0 ? r.getMaxY() - ball.y : ball.y - r.getMinY()) / r.size.height : 0;
  return engine::Vec2(ix * fx, iy * fy);
}

StepEvents PlayStep::step(float dt) {
  StepEvents events;
  const bool released = field.playState != PlayField::kPlayDrawing;
  for (GameObject* gimmick : field.gimmicks) gimmick->proceedStep(dt, released, engine::Vec2::ZERO);
  engine::Node* ball = field.ball();
  engine::PhysicsBody* body = ball ? ball->getPhysicsBody() : nullptr;
  if (body) {
    const engine::Vec2 at = ball->getPosition();
    applyBlackHoles(dt, body, at);
    collectCoins(ball, events);
    applyWind(body, at);
    fireTriggerAreas(at, events);
    events.ballFell = hasFallen(ball);
  }
  return events;
}

// The timer writes through a pointer to the gate, so the gate must still exist when the timer runs
// out. Each caller passes its own key, which keeps the two sound timers apart.
void PlayStep::closeGate(bool& gate, float seconds, const char* key) {
  gate = false;
  bool* reopened = &gate;
  field.layer->scheduleOnce([reopened](float) { *reopened = true; }, seconds, key);
}

void PlayStep::applyBlackHoles(float dt, engine::PhysicsBody* body, const engine::Vec2& ball) {
  for (GameObject* gimmick : field.gimmicks) {
    if (!gimmick->canApplyImpulse()) continue;
    if (gimmick->getGameObjectType() == GameObject::kBlackHole && field.soundGates.blackHole) {
      closeGate(field.soundGates.blackHole, kBlackHoleSoundInterval, "PlayStep.blackHoleSound");
      SoundManager::playSE("se_blackhall");
    }
    // This stands outside the gate check: a closed gate mutes the sound, but the push goes on in
    // every frame.
    body->applyImpulse(gimmick->getBallImpulse(dt, ball));
  }
}

void PlayStep::collectCoins(engine::Node* ball, StepEvents& events) {
  if (field.playState == PlayField::kPlayFinished) return;
  const engine::Rect ballBox = ball->getBoundingBox();
  CoinFlags& coins = field.coins;
  for (GameObject* gimmick : field.gimmicks) {
    auto* coin = dynamic_cast<Coin*>(gimmick);
    if (!coin || !coin->getNodeBoundingBox().intersectsRect(ballBox)) continue;
    const int id = coin->getCoinId();
    auto held = coins.find(id);
    // An entry may exist with the value false, so both presence and value are checked. Once the
    // flag is set below, a ball still overlapping the coin in the next frame does not take it
    // again.
    if (id <= 0 || (held != coins.end() && held->second)) continue;
    SoundManager::playSE("se_coin_get");
    coins[id] = true;
    coin->playDamageAnimation();
    events.coinsTaken.push_back(id);
  }
}

void PlayStep::applyWind(engine::PhysicsBody* body, const engine::Vec2& ball) {
  const float radius = field.settings.ballRadius;
  for (const WindArea& area : field.windAreas) {
    if (!intersectsCircle(GameObject::sceneRectOf(area.rect), ball, radius)) continue;
    if (field.soundGates.wind) {
      closeGate(field.soundGates.wind, kWindSoundInterval, "PlayStep.windSound");
      SoundManager::playSE("se_wind");
    }
    body->applyImpulse(windImpulse(area, ball));
  }
}

void PlayStep::fireTriggerAreas(const engine::Vec2& ball, StepEvents& events) {
  const float radius = field.settings.ballRadius;
  for (size_t i = 0; i < field.triggerAreas.size(); ++i) {
    TriggerArea& area = field.triggerAreas[i];
    if (area.fired || !intersectsCircle(GameObject::sceneRectOf(area.rect), ball, radius)) continue;
    for (GameObject* gimmick : field.gimmicks) {
      auto* moving = dynamic_cast<MovingGimmick*>(gimmick);
      if (moving && moving->getGroup() == area.group) moving->setInAreaTriggered();
    }
    // Set even when no moving gimmick carries the group, so one touch uses the area up.
    area.fired = true;
    events.areasFired.push_back(i);
  }
}

bool PlayStep::hasFallen(engine::Node* ball) {
  // With a base of 100 and a ball box 80 high, the fall counts from y 60 downwards.
  const float limit = GameObject::fieldBaseY() - ball->getBoundingBox().size.height / 2;
  return ball->getPositionY() <= limit;
}
