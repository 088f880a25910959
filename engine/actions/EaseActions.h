#pragma once
#include <functional>

#include "actions/Action.h"

namespace engine {

// Runs an inner action with its progress reshaped by a curve.
class EaseAction : public ActionInterval {
 public:
  enum class Curve { kSineIn, kSineOut, kSineInOut, kQuadIn, kQuadOut, kBackOut };
  static EaseAction* create(ActionInterval* inner, Curve curve);
  ~EaseAction() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  EaseAction* clone() const override;
  static float apply(Curve curve, float t);

 private:
  ActionInterval* inner_ = nullptr;
  Curve curve_ = Curve::kSineInOut;
};

}  // namespace engine
