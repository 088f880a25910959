#pragma once
#include <filesystem>
#include <string>

// Finds the game's files from where its binary is, so that it runs from any working
// directory: an installed game (<prefix>/bin/tavisu with <prefix>/share/tavisu/) or a binary in
// a build tree of a source checkout. No path of the build machine is compiled in.
class ResourceLocator {
 public:
  // The running binary, from /proc/self/exe; empty when it cannot be read.
  static std::filesystem::path currentExecutable();

  explicit ResourceLocator(std::filesystem::path executable = currentExecutable());

  // The first of: `requested` (--resources, returned as given so that a wrong one is reported),
  // <exe>/../share/tavisu/Resources, the Resources/ of the source checkout found by walking up
  // from the binary. Empty when there is none.
  std::string resourcesDir(const std::string& requested = "") const;
  // The bundled file host (the compiled content) as a file:// URL ending in "/": the first of
  // <exe>/../share/tavisu/host and the host/ of the build tree found by walking up from the
  // binary. Empty when there is none.
  std::string defaultFileHostUrl() const;

 private:
  // The nearest folder above the binary for which `matches` holds; empty when none does.
  template <typename Predicate>
  std::filesystem::path walkUp(Predicate matches) const;

  std::filesystem::path binDir_;
};
