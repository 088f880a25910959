/*
 * Empties the holder before running its callback, so one answer is delivered once.
 */
#include "Native/OneShotCallback.h"

namespace NativeExt {

bool OneShotCallback::fire(int code) {
  if (!function_) return false;
  Function function = std::move(function_);
  // Moving from a std::function leaves it in an unspecified state, so it is cleared explicitly.
  function_ = nullptr;
  function(code);
  return true;
}

}  // namespace NativeExt
