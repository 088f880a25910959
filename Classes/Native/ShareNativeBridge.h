#pragma once
#include <functional>
#include <string>

#include "Native/OneShotCallback.h"

namespace NativeExt {

// Sharing a text and a picture through the shell, and its completion.
class ShareNativeBridge {
 public:
  using Callback = std::function<void(int code)>;

  static void shareTwitter(const std::string& text, const std::string& imagePath);
  static void shareFacebook(const std::string& text, const std::string& imagePath);
  static void saveImageToPhotos(const std::string& path);
  // The completion awaited for the next share; replaces an earlier one.
  static void setCallFunc(Callback callback);
  // The shell's completion: runs the stored callback once.
  static void cbReview(int code);

 private:
  static OneShotCallback& _func();
};

}  // namespace NativeExt
