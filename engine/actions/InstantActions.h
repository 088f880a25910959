/*
 * Declares actions that take effect at once on their target or through a callback. Each clone is a
 * new action built from the same settings, without the state of a run.
 */
#pragma once
#include <functional>

#include "actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  void update(float t) override;
  void startWithTarget(Node* target) override;
  CallFunc* clone() const override { return create(fn_); }

 private:
  std::function<void()> fn_;
  // Limits fn_ to one call per start, however often update runs.
  bool called_ = false;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override { return create(); }
};

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  void update(float t) override;
  RemoveSelf* clone() const override { return create(); }
};

}  // namespace engine
