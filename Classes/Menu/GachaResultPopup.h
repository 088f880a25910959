#pragma once
#include "SceneBase/ButtonVane.h"
#include "SceneBase/SceneVane.h"
#include "scene/Node.h"

// The buttons of the character result popup ("popupGacha") and of its share alert, which the
// gacha and the keyword gift scenes both show under their own button ids. A scene that uses it
// declares it a friend and offers the handlers pushCharacterSelect, pushSelect, pushClose,
// pushTweet, pushShare, pushSendTwitter, pushSendFacebook and pushCancel.
struct GachaResultPopup {
  struct Ids {
    int characterSelect, select, close, tweet, share, send, cancel;
  };
  using TouchType = ButtonVane::TouchType;

  template <typename Scene>
  static void bindButtons(Scene* scene, engine::Node* popup, const Ids& ids) {
    bind(scene, ids.characterSelect, popup, "//button_chara", &Scene::pushCharacterSelect);
    bind(scene, ids.select, popup, "//button_select", &Scene::pushSelect);
    bind(scene, ids.close, popup, "//button_close", &Scene::pushClose);
    bind(scene, ids.tweet, popup, "//button_twitter", &Scene::pushTweet);
    bind(scene, ids.share, popup, "//button_share", &Scene::pushShare);
  }

  // A share from the popup: the screenshot alert, whose send and cancel buttons are bound
  // once it is on screen.
  template <typename Scene>
  static void startShare(Scene* scene, int buttonId, SceneVane::ShareType type, const Ids& ids) {
    scene->lockButton(buttonId, true, false);
    scene->commonShare(type, scene->whileAlive([scene, buttonId, type, ids] {
      scene->unlockButton(buttonId);
      engine::Node* alert = scene->getChildByName("common_share_alert");
      if (!alert) return;
      bind(scene, ids.send, alert, "//alert_button_send",
           type == SceneVane::kShareTwitter ? &Scene::pushSendTwitter : &Scene::pushSendFacebook);
      bind(scene, ids.cancel, alert, "//alert_button_cancel", &Scene::pushCancel);
    }));
  }

  template <typename Scene>
  static void cancelShare(Scene* scene, int cancelId) {
    scene->lockButton(cancelId, true, false);
    scene->closeShareAlert();
    scene->unlockButton(cancelId);
  }

 private:
  template <typename Scene>
  static void bind(Scene* scene, int id, engine::Node* root, const char* path,
                   void (Scene::*handler)(engine::Ref*, TouchType)) {
    scene->addBtnDefaultInfo(id, root, path);
    scene->registerBtnFuncEnded(id, [scene, handler](engine::Ref* s, TouchType t) { (scene->*handler)(s, t); });
  }
};
