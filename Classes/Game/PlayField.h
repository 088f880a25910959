#pragma once
#include <string>
#include <vector>

#include "Game/PlaySettings.h"
#include "Game/StageAreas.h"
#include "Game/StageBounds.h"
#include "Manager/CurrentStage.h"
#include "Manager/UserRecords.h"

namespace engine {
class Node;
}
class GameObject;

// What one stage's play holds while it runs: owned by the level-play scene and handed to the
// helpers of the play, each reading or writing what its work needs. `layer` is the node the
// play's pieces are added to; timers that belong to the play run on it, so none outlives it.
struct PlayField {
  enum PlayState { kPlayDrawing = 0, kPlayReleased = 1, kPlayFinished = 2 };
  static constexpr const char* kBallName = "ball";
  static constexpr float kFieldHeight = StageBounds::kFieldHeight;
  // Sounds that repeat at most once per interval; closed while their interval runs.
  struct SoundGates {
    bool wind = true;
    bool blackHole = true;
  };

  engine::Node* layer = nullptr;
  PlaySettings settings;
  int stageId = 0;
  int isEventStage = 0;
  CurrentStage stage() const { return {isEventStage ? StageType::kEvent : StageType::kNormal, stageId}; }
  int characterId = 1;  // the equipped character (1-based)
  float ballStartX = 0;
  int playState = kPlayDrawing;
  CoinFlags coins;
  CoinFlags coinsAtStart;
  std::vector<WindArea> windAreas;
  std::vector<TriggerArea> triggerAreas;
  std::vector<GameObject*> gimmicks;  // children of layer
  SoundGates soundGates;

  // The ball on the layer; null before the drop.
  engine::Node* ball() const;
  // Enters the finished state once; false when the stage had already ended.
  bool finish();
  // A character's layout file and its ball picture.
  static std::string characterLayoutFile(int characterId);
  static std::string itemPicture(int characterId);
};
