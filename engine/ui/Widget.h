#pragma once
#include <functional>

#include "scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// A node that answers touches inside its content rectangle. A touch that begins inside is
// claimed (and swallowed unless told otherwise); it ends as kEnded when released inside,
// otherwise as kCanceled.
class Widget : public Node {
 public:
  enum class TouchEventType { kBegan, kMoved, kEnded, kCanceled };
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  static Widget* create();
  ~Widget() override;
  std::string getDescription() const override { return "Widget"; }

  // Replaces the previous listener.
  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  // Enabled: reacts to touches. Bright: drawn normally (off: the dimmed, disabled look).
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  virtual void setBright(bool bright) { bright_ = bright; }
  bool isBright() const { return bright_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  bool isHighlighted() const { return highlighted_; }
  // Shows the pressed look without a touch (galleries, tutorials).
  void setHighlighted(bool on);
  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }
  // Ends the current press as cancelled (the touch became a scroll of a view around it); the
  // widget ignores the rest of that touch.
  void cancelPress();
  // Whether a world point lies on the widget.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Whether a touch beginning at a world point would go to the widget: enabled, taking
  // touches, shown, the point on it and inside every clipping panel around it.
  virtual bool acceptsTouch(const Vec2& worldPoint) const;

  void onEnter() override;
  void onExit() override;

 protected:
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);
  virtual void onPressStateChanged() {}
  // A modal widget's listener covers everything drawn beneath it (see PopupShade).
  virtual bool isModal() const { return false; }
  // Scrolling views see the touches that widgets inside them claimed.
  virtual void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) {}
  void emit(TouchEventType type);

 private:
  bool insideClippingAncestors(const Vec2& worldPoint) const;
  void propagate(TouchEventType phase, Touch* touch);

  TouchCallback touchCallback_;
  EventListenerTouchOneByOne* listener_ = nullptr;
  bool enabled_ = true, bright_ = true, touchEnabled_ = true, swallow_ = true, highlighted_ = false;
  bool pressCancelled_ = false;
  Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace engine
