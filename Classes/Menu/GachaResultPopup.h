#pragma once
#include <functional>
#include <memory>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

namespace engine {
class Node;
}

// The buttons of the character result popup ("popupGacha") and of its share alert, which the
// gacha and the keyword gift scenes both show under their own button ids. Owned by the scene
// it is built with; the share, its send and cancel are its own, the buttons that lead on are
// the scene's.
class GachaResultPopup {
 public:
  struct Ids {
    int characterSelect, select, close, tweet, share, send, cancel;
  };
  // What the scene does on the popup's character select, select and close buttons.
  struct Actions {
    ButtonVane::Callback characterSelect, select, close;
  };

  GachaResultPopup(SceneVane* scene, ButtonVaneAdapter<int>* buttons, const Ids& ids, Actions actions);

  // The popup of a scene whose pushCharacterSelect, pushSelect and pushClose lead on.
  template <typename Scene>
  static std::unique_ptr<GachaResultPopup> of(Scene* scene, ButtonVaneAdapter<int>* buttons, const Ids& ids) {
    const auto handler = [scene](void (Scene::*push)(engine::Ref*, ButtonVane::TouchType)) {
      return [scene, push](engine::Ref* sender, ButtonVane::TouchType type) { (scene->*push)(sender, type); };
    };
    return std::make_unique<GachaResultPopup>(
        scene, buttons, ids,
        Actions{handler(&Scene::pushCharacterSelect), handler(&Scene::pushSelect), handler(&Scene::pushClose)});
  }

  // Binds the popup's buttons.
  void bindButtons(engine::Node* popup);

 private:
  // A share from the popup: the screenshot alert, whose send and cancel buttons are bound
  // once it is on screen.
  void startShare(int buttonId, SceneVane::ShareType type);
  void cancelShare();
  void bind(int id, engine::Node* root, const char* path, ButtonVane::Callback action);

  SceneVane* scene;
  ButtonVaneAdapter<int>* buttons;
  Ids ids;
  Actions actions;
};
