#pragma once
#include <functional>

namespace NativeExt {

// A stored callback that the shell's answer runs; how often is up to the derived holder.
class CallbackHolder {
 public:
  using Function = std::function<void(int code)>;

  void set(Function function) { function_ = std::move(function); }
  bool isSet() const { return static_cast<bool>(function_); }
  void clear() { function_ = nullptr; }

 protected:
  Function function_;
};

}  // namespace NativeExt
