#include "RequiredNames.h"

namespace masterdata {

const std::vector<std::string>& RequiredNames::words() {
  static const std::vector<std::string> kWords = {
      "local_notification",  // notification when a video is due again
      "prepare_ad_failed",   // rewarded video unavailable
      "tutorial_stage1",
      "tutorial_stage2",
      "tutorial_stage3",  // stage tutorials
      "tutorial_cannon",
      "tutorial_cannon_shoot",  // cannon tutorial
      "tutorial_stage3_clear",
      "tutorial_gacha",  // gacha tutorial
      "review_title",
      "review_text",
      "review_button_yes",  // review request
      "review_button_no",
      "review_button_never",
      "review_url_android",
      "banner_url",             // title banner link (may be empty)
      "android_share_hint",     // share text field hint
      "tessaron_wall_android",  // the maker's other apps
  };
  return kWords;
}

const std::vector<std::string>& RequiredNames::parameters() {
  // Each name is written out in full, so a new placement needs an entry of its own here.
  static const std::vector<std::string> kParameters = {
      "interstitial_ad_interval_result_to_stage_select",
      "interstitial_ad_interval_retry",
      "interstitial_ad_interval_character_select_to_stage_select",
      "interstitial_ad_interval_launch",
      "interstitial_ad_interval_result_popup",
      "interstitial_ad_delay_retry",
      "interstitial_ad_title_condition_area",
      "icon_ad_x_game",
      "icon_ad_y_game",
      "icon_ad_x_stage_select",
      "icon_ad_y_stage_select",
      "icon_ad_x_character_select",
      "icon_ad_y_character_select",
      "icon_ad_x_gacha",
      "icon_ad_y_gacha",
      "gacha_se_frame",
  };
  return kParameters;
}

const std::vector<std::string>& RequiredNames::addressWords() {
  // Each of these names also stands in words(). The two lists are not linked, so a new address
  // word has to be entered in both.
  static const std::vector<std::string> kWords = {"review_url_android", "tessaron_wall_android", "banner_url"};
  return kWords;
}

}  // namespace masterdata
