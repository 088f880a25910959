/*
 * Wires the buttons of the character result popup and of the alert that a share brings up. The
 * scene calls bindButtons after opening the popup; the buttons that lead on run the scene's
 * actions, and both share buttons go through startShare. The scene and its button adapter are held
 * as plain pointers, so both must outlive this object.
 */
#include "Menu/GachaResultPopup.h"

#include "scene/Node.h"

GachaResultPopup::GachaResultPopup(SceneVane* scene, ButtonVaneAdapter<int>* buttons, const Ids& ids, Actions actions)
    : scene(scene), buttons(buttons), ids(ids), actions(std::move(actions)) {}

void GachaResultPopup::bind(int id, engine::Node* root, const char* path, ButtonVane::Callback action) {
  buttons->addBtnDefaultInfo(id, root, path);
  buttons->registerBtnFuncEnded(id, std::move(action));
}

void GachaResultPopup::bindButtons(engine::Node* popup) {
  // The actions are copied, not moved out, because the scene binds again for each new popup and
  // needs them intact.
  bind(ids.characterSelect, popup, "//button_chara", actions.characterSelect);
  bind(ids.select, popup, "//button_select", actions.select);
  bind(ids.close, popup, "//button_close", actions.close);
  bind(ids.tweet, popup, "//button_twitter",
       [this](engine::Ref*, ButtonVane::TouchType) { startShare(ids.tweet, SceneVane::kShareTwitter); });
  bind(ids.share, popup, "//button_share",
       [this](engine::Ref*, ButtonVane::TouchType) { startShare(ids.share, SceneVane::kShareFacebook); });
}

void GachaResultPopup::startShare(int buttonId, SceneVane::ShareType type) {
  buttons->lockButton(buttonId, true, false);
  scene->commonShare(type, scene->whileAlive([this, buttonId, type] {
    // Unlocked before the alert is looked up, so the share button works again even when no alert
    // came up.
    buttons->unlockButton(buttonId);
    engine::Node* alert = scene->getChildByName("common_share_alert");
    if (!alert) return;
    bind(ids.send, alert, "//alert_button_send",
         [this, type](engine::Ref*, ButtonVane::TouchType) { scene->commonShareAndroid(type); });
    bind(ids.cancel, alert, "//alert_button_cancel", [this](engine::Ref*, ButtonVane::TouchType) { cancelShare(); });
  }));
}

void GachaResultPopup::cancelShare() {
  buttons->lockButton(ids.cancel, true, false);
  scene->closeShareAlert();
  // The same id serves the next alert, so it must not stay locked.
  buttons->unlockButton(ids.cancel);
}
