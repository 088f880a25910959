/*
 * Declares timed actions that share one pattern: create stores the goal, startWithTarget records
 * where the target is, and update blends between the two. Clones are built from the duration and
 * the goal, so a clone takes its own starting value when it is started.
 */
#pragma once
#include <cstdint>

#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override { return create(duration_, delta_); }
  bool init() { return true; }

 protected:
  // In MoveTo this is derived at each start and is not a setting.
  Vec2 delta_;
  Vec2 start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  // Copies the destination and not delta_, which depends on where the node stood at the last
  // start.
  MoveTo* clone() const override { return create(duration_, end_); }

 private:
  Vec2 end_;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaDegrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override { return create(duration_, delta_); }
  bool init() { return true; }

 protected:
  float delta_ = 0;
  float start_ = 0;
};

class RotateTo : public RotateBy {
 public:
  // Turns the short way round, as a player expects.
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  RotateTo* clone() const override { return create(duration_, end_); }

 private:
  // Goal in degrees as given; the signed turn that reaches it is kept in delta_.
  float end_ = 0;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
  bool init() { return true; }

 private:
  // The start values are replaced on every start, so the defaults matter only before that.
  float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override { return create(duration_, to_); }
  bool init() { return true; }

 protected:
  uint8_t to_ = 255;
  uint8_t from_ = 255;
};

// Inherits clone from FadeTo, so a copy is a plain FadeTo with the same goal; it behaves alike
// because the class differs only in how to_ is set.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override { return create(duration_, to_); }
  bool init() { return true; }

 private:
  Color3B to_;
  Color3B from_;
};

// Has no update of its own: it changes nothing on the target, and its duration alone holds back
// what follows it in a Sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override { return create(duration_); }
  bool init() { return true; }
};

}  // namespace engine
