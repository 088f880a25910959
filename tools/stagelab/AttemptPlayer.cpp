/*
 * Plays one generated attempt in the live game. Opening a stage gives a fresh scene; the strokes,
 * waits and drop are then fed to it in order, and a last loop steps frames until something ends
 * the try. Time passes only through the harness, so all delays are counted in frames. The outcome
 * is read from the scene once that loop is over.
 */
#include "AttemptPlayer.h"

#include <algorithm>

#include "Game/GameScene.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GameObject.h"
#include "Harness.h"
#include "Manager/GameManager.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/SceneRegistry.h"

namespace {
constexpr int kFinger = 1;

bool anyCannonLoaded(const GameScene& play) {
  for (GameObject* gimmick : play.getGimmicks()) {
    if (gimmick->getGameObjectType() == GameObject::kCannon &&
        static_cast<Cannon*>(gimmick)->getCannonState() == Cannon::Tap) {
      return true;
    }
  }
  return false;
}

int coinCount(const GameScene& play) {
  return static_cast<int>(std::count_if(play.getGimmicks().begin(), play.getGimmicks().end(),
                                        [](GameObject* g) { return g->getGameObjectType() == GameObject::kCoin; }));
}
}  // namespace

GameScene* AttemptPlayer::open(const std::string& kind, int id) {
  GameManager* model = GameManager::getInstance();
  if (kind == "event") {
    model->userStageEvents.erase(id);
  } else {
    model->userStages.erase(id);
  }
  engine::Scene* scene = engine::SceneRegistry::getInstance().create(kind, {std::to_string(id)});
  if (!scene) return nullptr;
  engine::Director::getInstance()->replaceScene(scene);
  harness_.frame();
  return GameScene::fromScene(scene);
}

float AttemptPlayer::dropX(const std::string& kind, int id) {
  GameScene* play = open(kind, id);
  return play ? play->getBallStartX() : 480;
}

void AttemptPlayer::stroke(GameScene& play, const std::vector<engine::Vec2>& points) {
  engine::Touch* finger = engine::Touch::create(kFinger, points.front());
  // The touch is used across several frames, so a reference is held until the last handler has
  // run.
  finger->retain();
  const std::vector<engine::Touch*> touches{finger};
  play.onTouchesBegan(touches, nullptr);
  harness_.frame();
  for (size_t i = 1; i < points.size(); ++i) {
    finger->moveTo(points[i]);
    play.onTouchesMoved(touches, nullptr);
    harness_.frame();
  }
  play.onTouchesEnded(touches, nullptr);
  harness_.frame();
  finger->release();
}

void AttemptPlayer::run(GameScene& play, const Attempt& attempt, int limit) {
  size_t shots = 0;
  int loadedFor = 0, restingFor = 0;
  engine::Vec2 restPlace;
  for (int frame = 0; frame < limit && play.getPlayState() != GameScene::kPlayFinished; ++frame) {
    harness_.frame();
    if (anyCannonLoaded(play)) {
      // The last delay repeats: with three delays, the fourth shot uses index 2 again. The list
      // must not be empty, as size() - 1 would wrap.
      const int delay = attempt.shotDelays[std::min(shots, attempt.shotDelays.size() - 1)];
      // A delay of 0 shoots in the first frame that finds a cannon loaded, a delay of 5 in the
      // sixth.
      if (loadedFor++ >= delay) {
        play.pushShoot(nullptr, engine::Widget::TouchEventType::kEnded);
        ++shots;
        loadedFor = 0;
      }
      // Frames spent waiting in a cannon do not count as rest, though they do count towards the
      // limit.
      continue;
    }
    engine::Node* ball = play.getBall();
    if (!ball || !attempt.drops) continue;
    // Distance is measured from the last resting place, not the last frame, so a slow roll still
    // resets the count once it adds up to more than 2 points.
    if (ball->getPosition().distance(restPlace) > 2) {
      restPlace = ball->getPosition();
      restingFor = 0;
    } else if (++restingFor >= kRestFrames) {
      return;
    }
  }
}

AttemptPlayer::Outcome AttemptPlayer::play(const std::string& kind, int id, const Attempt& attempt) {
  Outcome outcome;
  GameScene* play = open(kind, id);
  if (!play) return outcome;
  outcome.opened = true;
  const int coins = coinCount(*play);
  harness_.frames(attempt.firstWaitFrames);
  for (size_t s = 0; s < attempt.strokes.size() && play->getPlayState() != GameScene::kPlayFinished; ++s) {
    stroke(*play, attempt.strokes[s]);
    harness_.frames(attempt.waitsAfterStrokes[s]);
  }
  // The strokes alone may have moved the stage out of drawing; the drop is then left out.
  if (attempt.drops && play->getPlayState() == GameScene::kPlayDrawing) {
    harness_.frame();  // a tap's touch ends a frame after it began
    play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
    harness_.frame();
  }
  run(*play, attempt, kPlayFrames);
  outcome.cleared = play->getChildByName("popupSuccess") != nullptr;
  const CoinFlags& taken = play->getCoinStates();
  const int collected =
      static_cast<int>(std::count_if(taken.begin(), taken.end(), [](const auto& coin) { return coin.second; }));
  // The total was counted before play, since taken coins may leave the gimmick list.
  outcome.allCoins = coins > 0 && collected >= coins;
  return outcome;
}
