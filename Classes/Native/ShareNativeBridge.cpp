/*
 * Sends share requests to the host and hands its later answer to one stored callback. Call
 * setCallFunc before the share, because an answer that finds the holder empty is only logged. All
 * share kinds use the same holder, so one completion can wait at a time.
 */
#include "Native/ShareNativeBridge.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "base/Log.h"

namespace NativeExt {

OneShotCallback& ShareNativeBridge::_func() {
  static OneShotCallback* holder = new OneShotCallback();  // lives for the whole process
  return *holder;
}

void ShareNativeBridge::shareTwitter(const std::string& text, const std::string& imagePath) {
  callHost(HostMethods::kOnShareTwitter, {text, imagePath});
}

void ShareNativeBridge::shareFacebook(const std::string& text, const std::string& imagePath) {
  callHost(HostMethods::kOnShareFacebook, {text, imagePath});
}

void ShareNativeBridge::saveImageToPhotos(const std::string& path) {
  callHost(HostMethods::kOnSaveImageToPhotos, {path});
}

void ShareNativeBridge::setCallFunc(Callback callback) { _func().set(std::move(callback)); }

void ShareNativeBridge::cbReview(int code) {
  // A second answer to the same share also ends here, since the first one emptied the holder.
  if (!_func().fire(code)) engine::log("ShareNativeBridge::cbReview: code %d arrived with no share waiting", code);
}

}  // namespace NativeExt
