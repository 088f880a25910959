#pragma once
#include "SceneBase/SceneVane.h"

// Every scene the game can open, in one table: the scene class of each scene type, so that
// scenes move to each other by type without including each other, and the names scripts
// open them by (`open title`, `open stage 3`, `open gimmicks`).
class SceneTable {
 public:
  static engine::Scene* create(SceneVane::kSceneType type);
  // Puts every named scene of the table into the engine's scene registry.
  static void registerNames();
};
