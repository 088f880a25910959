#pragma once
#include <string>

#include "base/Geometry.h"

namespace NativeExt {

// The look of an icon ad, in the kit's field order; -1 leaves a value to the kit.
struct IMobileIconParams {
  int iconNumber = 1;
  int iconSize = -1;
  int iconViewLayoutWidth = -1;
  bool iconTitleEnable = true;
  int iconTitleFontSize = -1;
  std::string iconTitleFontColor = "#FFFFFF";
  int iconTitleOffset = -1;
  bool iconTitleShadowEnable = false;
  std::string iconTitleShadowColor = "#000000";
  int iconTitleShadowDx = -1;
  int iconTitleShadowDy = -1;
};

// The i-mobile ad kit: the full-screen spot and icon ads. Publisher ids are 5 decimal digits,
// media and spot ids 6.
class IMobileModule {
 public:
  static void registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                     const std::string& spotId);
  // Shows the full-screen ad of a registered spot.
  static void show(const std::string& spotId);
  static void registerSpotInline(const std::string& publisherId, const std::string& mediaId, const std::string& spotId);
  // Shows an icon ad at screen position (x, y); the handle names it later (0 when the shell
  // cannot show it).
  static int show(const std::string& spotId, int adType, float x, float y, const IMobileIconParams& params);
  static void setVisibility(int handle, bool visible);
  static void startAll();
  static void stopAll();
  // The display size in pixels that icon positions are given in.
  static engine::Size getDisplaySize();
};

}  // namespace NativeExt
