/*
 * Runs the held callback and leaves it stored for the next answer.
 */
#include "Native/PermanentCallback.h"

namespace NativeExt {

bool PermanentCallback::fire(int code) const {
  if (!function_) return false;
  Function function = function_;
  function(code);
  return true;
}

}  // namespace NativeExt
