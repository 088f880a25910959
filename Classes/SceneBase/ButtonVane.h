#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Geometry.h"
#include "scene/Node.h"
#include "ui/Widget.h"

class SoundManager;

// The behaviour of one layout button: tap sound, four optional callbacks, optional push and
// release animations, an optional one-button-at-a-time rule and locking. It finds the widget by
// path under a root and listens to it; it is an invisible node that the scene's adapter keeps.
class ButtonVane : public engine::Node {
 public:
  enum kPushType { kPushTypePush = 0, kPushTypeRelease = 1 };
  using TouchType = engine::Widget::TouchEventType;
  using Callback = std::function<void(engine::Ref* sender, TouchType type)>;

  static ButtonVane* create();
  ~ButtonVane() override;

  // Binds to the first widget at path under root; false (nothing changed) when there is none
  // or it is not a button.
  bool setBaseProc(engine::Node* root, const std::string& path, const std::string& actionFile,
                   const std::string& pushActionName, const std::string& releaseActionName, bool isActionDisabled,
                   bool isExclusive, int tag);
  // The tap sound, a path without extension; empty is silent.
  void setPushSE(const std::string& path);
  void setReleaseInterval(float seconds) { releaseInterval = seconds; }
  void attachCallafunc(int type, Callback fn);
  void setCallFunc(Callback began, Callback moved, Callback ended, Callback canceled);
  void action(int type);
  // The widget's touch listener.
  void pushBtn(engine::Ref* sender, TouchType type);
  // Clears the held-button mark now (0) or after a delay run on the widget.
  void releaseBtn(float seconds);
  void lock(bool keepBright, bool greyOut);
  void unlock();
  static void initBtn() { _pushID = 0; }
  // The id of the widget held down now; 0 when none.
  static std::uintptr_t getPushID() { return _pushID; }

  // Held weakly: a handler may remove its popup (the root) before unlocking its button, and
  // the button of a removed root is simply not found.
  engine::WeakRef<engine::Node> rootNode;
  std::string buttonPath;
  bool isActionDisabled = true;
  std::string pushSE;
  std::string actionFile;
  std::string pushActionName;
  std::string releaseActionName;
  engine::Color3B baseColor;
  float basePositionY = 0.f;
  bool isExclusive = false;
  float releaseInterval = 0.f;
  SoundManager* soundManager = nullptr;
  Callback onBegan, onMoved, onEnded, onCanceled;

 private:
  ButtonVane();
  engine::Widget* findWidget() const;
  bool isForeign(engine::Ref* sender) const;

  // Widgets keep a listener into this object; the token tells them once it is gone.
  std::shared_ptr<ButtonVane*> aliveToken_;
  static std::uintptr_t _pushID;
};
