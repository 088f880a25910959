/*
 * Passes ad requests to the host through callHost and turns its int results into a handle or a
 * size. The class stores nothing: the handle returned by the icon form of show is the caller's to
 * keep, and setVisibility needs it later.
 */
#include "Native/IMobileModule.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"

namespace NativeExt {

void IMobileModule::registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                           const std::string& spotId) {
  callHost(HostMethods::kImobileRegisterSpotFullScreen, {publisherId, mediaId, spotId});
}

void IMobileModule::show(const std::string& spotId) { callHost(HostMethods::kImobileShowFullScreen, {spotId}); }

void IMobileModule::registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                       const std::string& spotId) {
  callHost(HostMethods::kImobileRegisterSpotInline, {publisherId, mediaId, spotId});
}

// The braces list fifteen values in the exact order of the signature. Several neighbours are ints,
// such as iconNumber and iconSize, so swapping them would pass the kind check and reach the host
// unnoticed. Defaults of -1 are sent as they are.
int IMobileModule::show(const std::string& spotId, int adType, float x, float y, const IMobileIconParams& p) {
  return callHost(HostMethods::kImobileShowIcon,
                  {spotId, adType, x, y, p.iconNumber, p.iconSize, p.iconViewLayoutWidth, p.iconTitleEnable,
                   p.iconTitleFontSize, p.iconTitleFontColor, p.iconTitleOffset, p.iconTitleShadowEnable,
                   p.iconTitleShadowColor, p.iconTitleShadowDx, p.iconTitleShadowDy})
      .asInt();
}

void IMobileModule::setVisibility(int handle, bool visible) {
  callHost(HostMethods::kImobileSetVisibility, {handle, visible});
}

void IMobileModule::startAll() { callHost(HostMethods::kImobileStartAll); }

void IMobileModule::stopAll() { callHost(HostMethods::kImobileStopAll); }

// Each side is asked for separately, so a missing method makes only that side 0. Answers of 1080
// and 1920 become Size(1080.0f, 1920.0f).
engine::Size IMobileModule::getDisplaySize() {
  return engine::Size(static_cast<float>(callHost(HostMethods::kImobileGetDisplayWidth).asInt()),
                      static_cast<float>(callHost(HostMethods::kImobileGetDisplayHeight).asInt()));
}

}  // namespace NativeExt
