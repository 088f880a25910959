/*
 * Ties three check boxes to bool fields of the user status through a table of layout paths and
 * member pointers, so one loop and one listener body serve them all.
 */
#include "Menu/SettingSwitches.h"

#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SoundManager.h"
#include "ui/CheckBox.h"

const std::vector<SettingSwitches::Switch>& SettingSwitches::all() {
  static const std::vector<Switch> switches = {
      {"//check_bgm", &UserStatus::settingBgm},
      {"//check_push", &UserStatus::settingNotification},
      {"//check_se", &UserStatus::settingSe},
  };
  return switches;
}

void SettingSwitches::bind(engine::Node* root, std::function<void(const Switch&)> apply) {
  UserStatus& status = GameManager::getInstance()->userStatus;
  for (const Switch& entry : all()) {
    auto* box = dynamic_cast<engine::CheckBox*>(CsbUtil::findTarget(root, entry.path));
    // A layout without this box, or with another widget type there, skips the entry and the rest
    // are still bound.
    if (!box) continue;
    box->setSelected(status.*entry.field);
    const Switch* bound = &entry;  // the table lives for the whole run
    box->addEventListener([bound, apply](engine::Ref*, engine::CheckBox::EventType type) {
      SoundManager::playSE("se_tap");
      GameManager* model = GameManager::getInstance();
      // Written before `apply` runs, so the callback already reads the new value.
      model->userStatus.*(bound->field) = type == engine::CheckBox::EventType::kSelected;
      model->setDirty(UserDataType::kUserStatus);
      if (apply) apply(*bound);
    });
  }
}
