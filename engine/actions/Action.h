#pragma once
#include "base/Ref.h"

namespace engine {

class Node;

// An action changes its target over time. It can be run by the action manager
// (Node::runAction) or bound once with startWithTarget and stepped by hand with step(dt);
// both paths go through the same code and reach the same state.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  virtual void stop();
  virtual bool isDone() const = 0;
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1].
  virtual void update(float t) {}
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  float duration_ = 0;
};

// Progress moves from 0 to 1 over the duration.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ >= duration_ && started_; }
  void step(float dt) override;
  float getElapsed() const { return elapsed_; }
  ActionInterval* clone() const override = 0;

 protected:
  float elapsed_ = 0;
  bool firstTick_ = true;
  bool started_ = false;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

 private:
  bool done_ = false;
};

}  // namespace engine
