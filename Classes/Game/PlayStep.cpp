/*
 * Runs one frame of play on the scene: the gimmicks move first, then the ball is pushed, collects
 * coins, fires trigger areas and is tested for a fall, and last come pending share and video
 * rewards. The play state, coins, areas and sound gates are kept by the scene, so each step reads
 * and changes them there. Without a ball body only the gimmicks and the rewards are handled.
 */
#include "Game/PlayStep.h"

#include <algorithm>

#include "Game/GameScene.h"
#include "Game/Gimmick/Coin.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/MovingGimmick.h"
#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "Util/GameUtil.h"
#include "physics/PhysicsBody.h"

namespace {

float numberAt(const engine::ValueMap& map, const char* key) { return engine::valueAt(map, key).asFloat(); }

}  // namespace

PlayStep::PlayStep(GameScene& scene) : scene(scene) {}

// Area data counts y from the field's base, so the base is added to get the coordinates the ball
// uses.
engine::Rect PlayStep::areaRect(const engine::ValueMap& area) {
  return engine::Rect(numberAt(area, "x"), numberAt(area, "y") + GameObject::fieldBaseY(), numberAt(area, "width"),
                      numberAt(area, "height"));
}

// Clamps the centre to the rectangle to find its nearest point, then compares squared distances.
// For a rectangle from 0 to 100 on both axes, a centre at (130,50) and radius 30, the nearest
// point is (100,50) and 900 <= 900 holds: touching counts.
bool PlayStep::intersectsCircle(const engine::Rect& rect, const engine::Vec2& centre, float radius) {
  const float nearestX = std::max(rect.getMinX(), std::min(centre.x, rect.getMaxX()));
  const float nearestY = std::max(rect.getMinY(), std::min(centre.y, rect.getMaxY()));
  const float dx = centre.x - nearestX, dy = centre.y - nearestY;
  return dx * dx + dy * dy <= radius * radius;
}

// The push weakens along the wind and reaches zero at the edge it blows towards. With x from 0 to
// 200, an impulse of 10 and the ball at 50, the share is 150/200, so 7.5. A zero component stays
// zero whichever branch is taken.
engine::Vec2 PlayStep::windImpulse(const engine::ValueMap& area, const engine::Vec2& ball) {
  const engine::Rect r = areaRect(area);
  const float ix = numberAt(area, "windImpulseX"), iy = numberAt(area, "windImpulseY");
  // An area without width or height pushes nothing rather than dividing by zero.
  const float fx = r.size.width > 0 ? (ix > 0 ? r.getMaxX() - ball.x : ball.x - r.getMinX()) / r.size.width : 0;
  const float fy = r.size.height > 0 ? (iy > 0 ? r.getMaxY() - ball.y : ball.y - r.getMinY()) / r.size.height : 0;
  return engine::Vec2(ix * fx, iy * fy);
}

void PlayStep::step(float dt) {
  const bool released = scene.getPlayState() != GameScene::kPlayDrawing;
  for (GameObject* gimmick : scene.getGimmicks()) gimmick->proceedStep(dt, released, engine::Vec2::ZERO);
  engine::Node* ball = scene.getBall();
  engine::PhysicsBody* body = ball ? ball->getPhysicsBody() : nullptr;
  if (body) {
    const engine::Vec2 at = ball->getPosition();
    applyBlackHoles(dt, body, at);
    // Coins come before the fall test, which may finish the play; collectCoins ignores a finished
    // play.
    collectCoins(ball);
    applyWind(body, at);
    fireTriggerAreas(at);
    detectFall(ball);
  }
  deliverShareReward();
  deliverVideoReward();
}

// Turns a flag off and has the scene turn it on again after the given seconds, so a sound is not
// restarted on every frame. The lambda copies the pointers, as it runs after this call has
// returned.
void PlayStep::closeGate(void (GameScene::*set)(bool), float seconds, const char* key) {
  (scene.*set)(false);
  GameScene* owner = &scene;
  scene.scheduleOnce([owner, set](float) { (owner->*set)(true); }, seconds, key);
}

void PlayStep::applyBlackHoles(float dt, engine::PhysicsBody* body, const engine::Vec2& ball) {
  for (GameObject* gimmick : scene.getGimmicks()) {
    if (!gimmick->canApplyImpulse()) continue;
    if (gimmick->getGameObjectType() == GameObject::kBlackHole && scene.getCanPlayBlackHoleSE()) {
      closeGate(&GameScene::setCanPlayBlackHoleSE, kBlackHoleSoundInterval, "PlayStep.blackHoleSound");
      GameUtil::playSE("se_blackhall");
    }
    // Outside the gate: the pull acts on every step, while only the sound is spaced out.
    body->applyImpulse(gimmick->getBallImpulse(dt, ball));
  }
}

void PlayStep::collectCoins(engine::Node* ball) {
  if (scene.getPlayState() == GameScene::kPlayFinished) return;
  const engine::Rect ballBox = ball->getBoundingBox();
  CoinFlags& coins = scene.getCoinStates();
  for (GameObject* gimmick : scene.getGimmicks()) {
    auto* coin = dynamic_cast<Coin*>(gimmick);
    if (!coin || !coin->getNodeBoundingBox().intersectsRect(ballBox)) continue;
    const int id = coin->getCoinId();
    auto held = coins.find(id);
    // Coins stay among the gimmicks after being taken, so the flag is what stops a second pickup.
    // An entry that exists but is false still counts as not collected.
    if (id <= 0 || (held != coins.end() && held->second)) continue;
    GameUtil::playSE("se_coin_get");
    coins[id] = true;
    coin->playDamageAnimation();
    if (scene.getIsEventStage()) {
      scene.updateNavigationCoinCount();
    } else {
      scene.showNavigationCoin(id);
    }
  }
}

// Overlapping areas each add their own impulse, but share one sound gate.
void PlayStep::applyWind(engine::PhysicsBody* body, const engine::Vec2& ball) {
  const float radius = scene.getSettings().ballRadius;
  for (const engine::Value& value : scene.getWindAreas()) {
    const engine::ValueMap& area = value.asValueMap();
    if (!intersectsCircle(areaRect(area), ball, radius)) continue;
    if (scene.getCanPlayWindSE()) {
      closeGate(&GameScene::setCanPlayWindSE, kWindSoundInterval, "PlayStep.windSound");
      GameUtil::playSE("se_wind");
    }
    body->applyImpulse(windImpulse(area, ball));
  }
}

void PlayStep::fireTriggerAreas(const engine::Vec2& ball) {
  const float radius = scene.getSettings().ballRadius;
  for (engine::Value& value : scene.getTriggerAreas()) {
    engine::ValueMap& area = value.asValueMap();
    if (engine::valueAt(area, "isTriggered").asBool()) continue;
    if (!intersectsCircle(areaRect(area), ball, radius)) continue;
    const std::string group = engine::valueAt(area, "group").asString();
    for (GameObject* gimmick : scene.getGimmicks()) {
      auto* moving = dynamic_cast<MovingGimmick*>(gimmick);
      if (moving && moving->getGroup() == group) moving->setInAreaTriggered();
    }
    // Written into the scene's own area data, so each area fires once, even if no gimmick has its
    // group.
    area["isTriggered"] = engine::Value(true);
  }
}

void PlayStep::detectFall(engine::Node* ball) {
  // With a base of 200 and a box 100 high the limit is 150, so a ball positioned by its centre has
  // dropped wholly below the base.
  const float limit = GameObject::fieldBaseY() - ball->getBoundingBox().size.height / 2;
  if (ball->getPositionY() > limit) return;
  // The popup depends on finishPlay's answer, because this test runs again on later frames while
  // the ball stays below.
  if (scene.finishPlay()) scene.showFailedPopup();
}

void PlayStep::deliverShareReward() {
  if (!scene.getHasCallbackShare()) return;
  // Cleared before the reward is given, so the next frame does not give it again.
  scene.setHasCallbackShare(false);
  GameScene* owner = &scene;
  scene.addShareIncentive(0, scene.whileAlive([owner] { owner->onShareIncentiveShown(); }));
}

void PlayStep::deliverVideoReward() {
  GameManager* model = GameManager::getInstance();
  if (!model->getHasCallbackWatchVideoAd()) return;
  model->setHasCallbackWatchVideoAd(false);
  scene.setGachaButton();
  scene.showVideoAdIncentivePopup();
  // The reward can arrive with either result popup, or with none; the movie button is hidden on
  // the one found.
  engine::Node* popup = scene.getChildByName("popupSuccess");
  if (!popup) popup = scene.getChildByName("popupFailed");
  if (popup) scene.hideMovieButton(CsbUtil::findTarget(popup, "//movie"));
  GameUtil::playSE("se_coin_get");
  scene.onVideoIncentiveShown();
}
