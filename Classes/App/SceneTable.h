#pragma once
#include "SceneBase/SceneVane.h"

// Which scene class answers each scene type: the one place that knows every screen, so
// that scenes move to each other by type without including each other.
class SceneTable {
 public:
  static engine::Scene* create(SceneVane::kSceneType type);
};
