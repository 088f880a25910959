/*
 * Lets the result code run without the real level: the scene hands StageResult callbacks that read
 * its public fields, so a caller sets the coins and states, calls makeResult, and then inspects
 * the recorded moves and ball renewals.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "Game/Outcome/StageResult.h"
#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

// A bare level-play stand-in: it holds a StageResult and records where it was asked to go.
class OutcomeTestScene : public SceneVane, public ButtonVaneAdapter<int> {
 public:
  static OutcomeTestScene* create() {
    auto* scene = new OutcomeTestScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  void onMoveScene(kSceneType type) override {
    moves.push_back(type);
    // The move is only noted; cancelling it lets further requests be recorded.
    cancelMoveScene();
  }
  void makeResult(CoinFlags atStart, CoinFlags collected) {
    coinStates = std::move(collected);
    StagePlay play;
    play.coinStatesAtStart = std::move(atStart);
    // Read at call time, so later changes to the field are seen.
    play.coinStates = [this] { return coinStates; };
    play.playState = [this] { return playState; };
    play.cannonTutorialActive = [this] { return cannonTutorial; };
    play.renewBall = [this] { ++ballsRenewed; };
    play.stageColor = "#FF9B3D";
    result.reset(new StageResult(this, this, std::move(play)));
  }

  std::vector<kSceneType> moves;
  CoinFlags coinStates;
  int playState = 2;
  bool cannonTutorial = false;
  int ballsRenewed = 0;
  std::unique_ptr<StageResult> result;
};
