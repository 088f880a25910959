#pragma once
#include <string>

namespace engine {

// A shared library opened when it is first needed instead of when the program starts, so a
// start pays only for what it uses. A table of the library's functions derives from it and
// resolves them in its constructor. Failures are logged with the library's name (and the
// function's) and kept as error text. The library stays loaded for the rest of the process:
// threads it started and handlers it registered may still run, at exit too.
class RuntimeLibrary {
 public:
  // Opens `soname` (as "libcurl.so.4") through the system's search path.
  explicit RuntimeLibrary(std::string soname);
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  const std::string& getName() const { return soname_; }
  bool isOpen() const { return handle_ != nullptr; }
  // Open, and every function asked for was found (and nothing else failed).
  bool isLoaded() const { return isOpen() && error_.empty(); }
  // Why it is not loaded: the first failure; empty while none.
  const std::string& getError() const { return error_; }

  // Sets *function to the library's function `name`; false (logged, and null) when the library
  // is not open or has no such function. The pointer's type is the caller's promise of the
  // function's signature: declare it with decltype of the function in the library's header.
  template <typename Function>
  bool resolve(const char* name, Function* function) {
    void* address = find(name);
    *function = reinterpret_cast<Function>(address);
    return address != nullptr;
  }

 protected:
  // Logs `error` and keeps it when it is the first.
  void fail(std::string error);

 private:
  void* find(const char* name);

  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
