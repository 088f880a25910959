/*
 * Keeps a scene's ButtonVane objects in a map and forwards registration, handlers and locking to
 * them by id. addBtnDefaultInfo must come first for an id, because the register and lock calls
 * look it up and skip unknown ones. Handlers are set after it, since calling it again for the same
 * id clears them.
 */
#pragma once
#include <map>
#include <string>

#include "SceneBase/ButtonVane.h"

// A scene's buttons by id. Holds one reference to each ButtonVane; every operation on an id that
// is not registered does nothing.
template <typename Key>
class ButtonVaneAdapter {
 public:
  static constexpr const char* kDefaultTapSound = "game_res/sound/se/se_tap";

  virtual ~ButtonVaneAdapter() {
    // Gives back the reference taken by retain; an object that someone else still holds lives on.
    for (auto& entry : buttons_) entry.second->release();
  }

  void initBtn() { ButtonVane::initBtn(); }
  bool hasButton(const Key& id) const { return buttons_.count(id) > 0; }
  ButtonVane* getButton(const Key& id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
  }

  // Registers id, or re-binds it, with the tap sound, no animation, no exclusivity and no handlers.
  ButtonVane* addBtnDefaultInfo(const Key& id, engine::Node* root, const std::string& path, int tag = -1) {
    ButtonVane* vane = getButton(id);
    if (!vane) {
      vane = ButtonVane::create();
      if (!vane) return nullptr;
      // create returns an autoreleased object, so without this reference the map would soon hold a
      // dangling pointer.
      vane->retain();
      buttons_[id] = vane;
    }
    // A non-null return from this method tells that the id is registered, not that path led to a
    // button.
    vane->setBaseProc(root, path, "", "", "", true, false, tag);
    vane->setPushSE(kDefaultTapSound);
    vane->setCallFunc(nullptr, nullptr, nullptr, nullptr);
    vane->setReleaseInterval(0);
    return vane;
  }

  void registerBtnFunc(const Key& id, ButtonVane::Callback fn) {
    // One function serves all four phases and can tell them apart by its type argument.
    if (ButtonVane* vane = getButton(id)) vane->setCallFunc(fn, fn, fn, fn);
  }
  void registerBtnFuncBegan(const Key& id, ButtonVane::Callback fn) { attach(id, 0, std::move(fn)); }
  void registerBtnFuncMoved(const Key& id, ButtonVane::Callback fn) { attach(id, 1, std::move(fn)); }
  void registerBtnFuncEnded(const Key& id, ButtonVane::Callback fn) { attach(id, 2, std::move(fn)); }
  void registerBtnFuncCanceled(const Key& id, ButtonVane::Callback fn) { attach(id, 3, std::move(fn)); }

  void lockButton(const Key& id, bool keepBright, bool greyOut) {
    if (ButtonVane* vane = getButton(id)) vane->lock(keepBright, greyOut);
  }
  void unlockButton(const Key& id) {
    if (ButtonVane* vane = getButton(id)) vane->unlock();
  }

 private:
  void attach(const Key& id, int type, ButtonVane::Callback fn) {
    if (ButtonVane* vane = getButton(id)) vane->attachCallafunc(type, std::move(fn));
  }
  std::map<Key, ButtonVane*> buttons_;
};

// Files that include this header use the two instances built in the .cpp instead of making their
// own.
extern template class ButtonVaneAdapter<int>;
extern template class ButtonVaneAdapter<std::string>;
