#pragma once
#include "Native/CallbackHolder.h"

namespace NativeExt {

// Holds the callback of the dialog or share on screen until the shell answers it once.
class OneShotCallback : public CallbackHolder {
 public:
  // Runs the stored callback with `code` and leaves the holder empty; false when none was
  // stored. The holder is emptied before the call, so a callback that opens the next dialog
  // keeps that dialog's callback.
  bool fire(int code);
};

}  // namespace NativeExt
