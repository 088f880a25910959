#pragma once

enum class StageType {
  kNormal = 0,
  kEvent = 1,
};

// The stage being played or about to be played.
struct CurrentStage {
  StageType type = StageType::kNormal;
  int id = 0;

  // Normal stages 1 to 3 teach the game, while the tutorial is at their steps.
  bool isTutorialStage() const { return type == StageType::kNormal && id >= 1 && id <= 3; }
};
