/*
 * Turns the touch events of one layout button into animations, a tap sound and callbacks.
 * setBaseProc has to bind the button first: its listener forwards touches to pushBtn, which plays
 * the push or release animation through action and then runs the matching callback. The static
 * _pushID is shared by all instances and holds the address of the pressed widget; exclusive
 * buttons consult it to turn down touches while another button is held. Later calls look the
 * widget up again by root and path instead of keeping a pointer to it.
 */
#include "SceneBase/ButtonVane.h"

#include <new>

#include "SceneBase/CsbUtil.h"
#include "SceneBase/SoundManager.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "base/Log.h"
#include "ui/Button.h"

std::uintptr_t ButtonVane::_pushID = 0;

namespace {
// Objects have no numeric id of their own; a live widget's address is unique while it is held.
std::uintptr_t idOf(const engine::Ref* object) { return reinterpret_cast<std::uintptr_t>(object); }
}  // namespace

ButtonVane::ButtonVane() : aliveToken_(std::make_shared<ButtonVane*>(this)) {}

// The button's listener can outlive this object, so the shared cell is emptied here; a caller that
// has already locked the token then finds null and does not reach pushBtn.
ButtonVane::~ButtonVane() { *aliveToken_ = nullptr; }

ButtonVane* ButtonVane::create() {
  ButtonVane* vane = new (std::nothrow) ButtonVane();
  if (!vane) return nullptr;
  if (!vane->init()) {
    delete vane;
    return nullptr;
  }
  vane->autorelease();
  return vane;
}

engine::Widget* ButtonVane::findWidget() const {
  return dynamic_cast<engine::Widget*>(CsbUtil::findTarget(rootNode.get(), buttonPath));
}

bool ButtonVane::setBaseProc(engine::Node* root, const std::string& path, const std::string& file,
                             const std::string& pushName, const std::string& releaseName, bool actionDisabled,
                             bool exclusive, int tag) {
  auto* button = dynamic_cast<engine::Button*>(CsbUtil::findTarget(root, path));
  if (!button) return false;
  std::weak_ptr<ButtonVane*> token = aliveToken_;
  button->addTouchEventListener([token](engine::Ref* sender, TouchType type) {
    std::shared_ptr<ButtonVane*> alive = token.lock();
    if (alive && *alive) (*alive)->pushBtn(sender, type);
  });
  baseColor = button->getColor();
  basePositionY = button->getPositionY();
  rootNode = root;
  buttonPath = path;
  actionFile = file;
  pushActionName = pushName;
  releaseActionName = releaseName;
  isActionDisabled = actionDisabled;
  isExclusive = exclusive;
  // A tag of -1 leaves the button's own tag in place.
  if (tag != -1) button->setTag(tag);
  return true;
}

void ButtonVane::setPushSE(const std::string& path) {
  pushSE = path;
  if (!soundManager) soundManager = SoundManager::getInstance();
  soundManager->preloadEffect(path);
}

void ButtonVane::attachCallafunc(int type, Callback fn) {
  // The slots follow the order of the touch types: type 2 replaces onEnded, and a type outside
  // 0..3 is ignored.
  Callback* slots[] = {&onBegan, &onMoved, &onEnded, &onCanceled};
  if (type >= 0 && type < 4) *slots[type] = std::move(fn);
}

void ButtonVane::setCallFunc(Callback began, Callback moved, Callback ended, Callback canceled) {
  onBegan = std::move(began);
  onMoved = std::move(moved);
  onEnded = std::move(ended);
  onCanceled = std::move(canceled);
}

void ButtonVane::action(int type) {
  if (isActionDisabled || actionFile.empty()) return;
  const std::string* name = type == kPushTypePush      ? &pushActionName
                            : type == kPushTypeRelease ? &releaseActionName
                                                       : nullptr;
  if (!name || name->empty()) return;
  if (engine::Widget* widget = findWidget()) CsbUtil::playCsbAnimation(actionFile, widget, *name, false, nullptr);
}

bool ButtonVane::isForeign(engine::Ref* sender) const { return isExclusive && _pushID != idOf(sender); }

void ButtonVane::pushBtn(engine::Ref* sender, TouchType type) {
  // Callbacks may drop the last reference to this object (a scene change); keep it for the call.
  engine::RefPtr<ButtonVane> keep(this);
  switch (type) {
    case TouchType::kBegan:
      engine::log("_pushID: %ju, pSenderId: %ju", static_cast<uintmax_t>(_pushID),
                  static_cast<uintmax_t>(idOf(sender)));
      // A refused button's later move and end events are dropped by isForeign as well, since
      // _pushID still holds the other widget's address.
      if (isExclusive && _pushID != 0) return;
      _pushID = idOf(sender);
      action(kPushTypePush);
      if (onBegan) onBegan(sender, type);
      return;
    case TouchType::kMoved:
      if (isForeign(sender)) return;
      if (onMoved) onMoved(sender, type);
      return;
    case TouchType::kEnded:
      if (isForeign(sender)) return;
      action(kPushTypeRelease);
      if (!pushSE.empty() && soundManager) soundManager->playEffect(pushSE);
      // Runs before the mark is cleared, so other exclusive buttons stay refused during the
      // callback. A releaseInterval of 0.5 keeps them refused for half a second more; 0 clears the
      // mark at once.
      if (onEnded) onEnded(sender, type);
      releaseBtn(releaseInterval);
      return;
    case TouchType::kCanceled:
      if (isForeign(sender)) return;
      action(kPushTypeRelease);
      if (onCanceled) onCanceled(sender, type);
      // A cancelled touch plays no tap sound and does not wait for releaseInterval.
      releaseBtn(0);
      return;
  }
}

void ButtonVane::releaseBtn(float seconds) {
  if (seconds == 0.f) {
    _pushID = 0;
    return;
  }
  engine::Widget* widget = findWidget();
  if (!widget) return;
  // The delay runs on the widget and its lambda captures nothing, so it can finish after this
  // object is gone.
  widget->runAction(
      engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create([] { _pushID = 0; })}));
}

void ButtonVane::lock(bool keepBright, bool greyOut) {
  engine::Widget* widget = findWidget();
  if (!widget) return;
  widget->setEnabled(false);
  // The widget is already disabled at this point; only the grey look depends on the flags, and
  // keepBright wins when both are true.
  if (keepBright || !greyOut) return;
  widget->setBright(false);
  widget->setTouchEnabled(false);
}

void ButtonVane::unlock() {
  engine::Widget* widget = findWidget();
  if (!widget) return;
  widget->setEnabled(true);
  widget->setBright(true);
  widget->setTouchEnabled(true);
}
