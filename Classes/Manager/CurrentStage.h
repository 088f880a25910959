#pragma once

enum class StageType {
  kNormal = 0,
  kEvent = 1,
};

// The stage being played or about to be played.
struct CurrentStage {
  StageType type = StageType::kNormal;
  int id = 0;
};
