/*
 * Turns the folder of the running binary into the locations of the game's resources and of its
 * bundled content. Both lookups try the installed layout first, then climb from that folder
 * towards the root until a folder carries the marks of a checkout or a build tree. An empty string
 * tells the caller that nothing was found.
 */
#include "ResourceLocator.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The binary's own folder counts as one level, so the climb tests that folder and at most seven
// above it.
constexpr int kMaxLevelsUp = 8;

bool isDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool isFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Removes the `..` that shareDir puts into the path and follows links; if that fails, the path is
// used as it stands.
std::string resolvedText(const fs::path& path) {
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return (error ? path : resolved).string();
}

// An installed game keeps its data here, beside bin/.
fs::path shareDir(const fs::path& binDir) { return binDir / ".." / "share" / "tavisu"; }

bool holdsFileHost(const fs::path& dir) { return isFile(dir / "prd" / "version-master.json"); }

}  // namespace

fs::path ResourceLocator::currentExecutable() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : exe;
}

ResourceLocator::ResourceLocator(fs::path executable) : binDir_(executable.parent_path()) {}

template <typename Predicate>
fs::path ResourceLocator::walkUp(Predicate matches) const {
  if (binDir_.empty()) return {};
  fs::path dir = binDir_;
  for (int level = 0; level < kMaxLevelsUp && !dir.empty(); ++level) {
    if (matches(dir)) return dir;
    // The parent of the root is the root itself, so without this stop the same folder would be
    // tested until the levels run out.
    if (dir == dir.root_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

std::string ResourceLocator::resourcesDir(const std::string& requested) const {
  if (!requested.empty()) return requested;
  if (binDir_.empty()) return "";
  if (isDirectory(shareDir(binDir_) / "Resources")) return resolvedText(shareDir(binDir_) / "Resources");
  // A source checkout: Resources/ beside the top-level CMakeLists.txt.
  const fs::path checkout =
      walkUp([](const fs::path& dir) { return isDirectory(dir / "Resources") && isFile(dir / "CMakeLists.txt"); });
  return checkout.empty() ? "" : resolvedText(checkout / "Resources");
}

std::string ResourceLocator::defaultFileHostUrl() const {
  if (binDir_.empty()) return "";
  fs::path host = shareDir(binDir_) / "host";
  if (!holdsFileHost(host)) {
    // A build tree: host/ beside its CMakeCache.txt.
    const fs::path build =
        walkUp([](const fs::path& dir) { return isFile(dir / "CMakeCache.txt") && holdsFileHost(dir / "host"); });
    if (build.empty()) return "";
    host = build / "host";
  }
  return "file://" + resolvedText(host) + "/";
}
