#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace engine {

// Runs its actions one after another; instant actions take no time.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Sequence* clone() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<float> starts_;
  size_t next_ = 0;       // first action not yet finished
  bool running_ = false;  // actions_[next_] has been started
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Spawn* clone() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Repeat* clone() const override;

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned int times_ = 1;
  unsigned int lap_ = 0;
};

class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  RepeatForever* clone() const override;

 private:
  ActionInterval* inner_ = nullptr;
};

}  // namespace engine
