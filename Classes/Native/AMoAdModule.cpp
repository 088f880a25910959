/*
 * Forwards each ad request to the host through callHost(), using a key from HostMethods. It keeps
 * no state and returns no result, so a caller cannot learn here whether an ad appeared.
 */
#include "Native/AMoAdModule.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"

namespace NativeExt {

void AMoAdModule::registerInlineAd(const std::string& slot, int adSize, int horizontalAlign, int verticalAlign,
                                   int adjustMode, int offsetX, int offsetY) {
  // Arguments travel by position, so their order is part of the agreement with the host.
  callHost(HostMethods::kAmoadRegisterInlineAd,
           {slot, adSize, horizontalAlign, verticalAlign, adjustMode, offsetX, offsetY});
}

void AMoAdModule::show(const std::string& slot) { callHost(HostMethods::kAmoadShow, {slot}); }

void AMoAdModule::registerInterstitialAd(const std::string& slot) {
  callHost(HostMethods::kAmoadRegisterInterstitialAd, {slot});
}

void AMoAdModule::showInterstitialAd(const std::string& slot) {
  callHost(HostMethods::kAmoadShowInterstitialAd, {slot});
}

}  // namespace NativeExt
