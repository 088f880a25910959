/*
 * Declares a scene with one button; its handler starts the hide animation that ends in a move to
 * the settings, the one target onMoveScene accepts. Button handling comes from the private adapter
 * base.
 */
#pragma once
#include <string>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

// The credits; back leads to the settings.
class CreditScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  using TouchType = ButtonVane::TouchType;
  static constexpr const char* kLayout = "credit_scene.csb";

  static engine::Scene* createScene() { return SceneVane::createSceneOf<CreditScene>(); }

  CreditScene();
  std::string getDescription() const override { return "CreditScene"; }
  bool init() override;
  void onMoveScene(kSceneType type) override;
  void pushBack(engine::Ref* sender, TouchType type);
};
