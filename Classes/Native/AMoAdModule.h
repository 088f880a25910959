#pragma once
#include <string>

namespace NativeExt {

// The AMoAd ad kit: the permanent banner and interstitials, by 64-hex-digit slot id. The
// numeric size, alignment and adjust values belong to the kit and are passed on unchanged.
class AMoAdModule {
 public:
  static void registerInlineAd(const std::string& slot, int adSize, int horizontalAlign, int verticalAlign,
                               int adjustMode, int offsetX, int offsetY);
  static void show(const std::string& slot);
  static void registerInterstitialAd(const std::string& slot);
  static void showInterstitialAd(const std::string& slot);
};

}  // namespace NativeExt
