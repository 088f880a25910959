#include "base/RuntimeLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "base/Log.h"

namespace engine {

RuntimeLibrary::RuntimeLibrary(std::string soname) : soname_(std::move(soname)) {
  // Every function bound now: a missing one shows here, not as a crash at its first call.
  handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    fail(formatString("cannot load %s (%s)", soname_.c_str(), reason ? reason : "unknown reason"));
  }
}

void* RuntimeLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  dlerror();  // a null symbol is told from a missing one by the error state
  void* address = dlsym(handle_, name);
  if (!address) {
    const char* reason = dlerror();
    fail(formatString("%s has no function %s (%s)", soname_.c_str(), name, reason ? reason : "null symbol"));
  }
  return address;
}

void RuntimeLibrary::fail(std::string error) {
  log("RuntimeLibrary: %s", error.c_str());
  if (error_.empty()) error_ = std::move(error);
}

}  // namespace engine
