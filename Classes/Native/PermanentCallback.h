#pragma once
#include "Native/CallbackHolder.h"

namespace NativeExt {

// Holds a callback that every answer of the shell runs, until it is replaced.
class PermanentCallback : public CallbackHolder {
 public:
  // Runs the stored callback with `code`; false when none is stored. It runs from a copy, so
  // it may replace itself.
  bool fire(int code) const;
};

}  // namespace NativeExt
