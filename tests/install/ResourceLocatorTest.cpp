/*
 * Lays out small folder trees in a temporary place and checks which resource folder and which file
 * host ResourceLocator derives from the path of a program in them. Each TreeCase lists what to
 * create and the result expected, make builds the tree, and the locator gets the path of the
 * executable. An empty string stands for nothing found, both in the cases and in the locator's
 * answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ResourceLocator.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct TreeCase {
  const char* name;
  std::vector<std::string> files;  // made empty; a name ending in "/" is a folder
  std::string executable;
  std::string resources;  // expected, relative to the tree; "" for none
  std::string host;       // expected folder of the file host, relative to the tree; "" for none
};

class ResourceLocatorTest : public testing::Test {
 protected:
  // Returns the tree's root with a closing slash, so that relative paths can be appended directly.
  // The path is made canonical, because a link inside the temporary folder's path would otherwise
  // make equal places compare as different strings.
  std::string make(const TreeCase& c) {
    const fs::path root = fs::path(dir_.path()) / c.name;
    for (const std::string& file : c.files) {
      const fs::path path = root / file;
      if (file.back() == '/') {
        fs::create_directories(path);
      } else {
        // Opening a stream does not create missing folders, so the parents have to exist first.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "";
      }
    }
    return fs::weakly_canonical(root).string() + "/";
  }
  testing_support::TempWritableDir dir_;
};

TEST_F(ResourceLocatorTest, FindsTheFilesFromTheBinarysPlace) {
  // The third tree fits two layouts, and the share folder beside bin wins over the checkout around
  // it. In the fourth the host folder exists but lacks prd/version-master.json, so it gives no URL
  // although the resources are still found.
  const TreeCase cases[] = {
      {"installed",
       {"usr/bin/tavisu", "usr/share/tavisu/Resources/", "usr/share/tavisu/host/prd/version-master.json"},
       "usr/bin/tavisu",
       "usr/share/tavisu/Resources",
       "usr/share/tavisu/host"},
      {"build tree of a checkout",
       {"src/CMakeLists.txt", "src/Resources/", "src/build/dbg/CMakeCache.txt",
        "src/build/dbg/host/prd/version-master.json", "src/build/dbg/platform/desktop/tavisu"},
       "src/build/dbg/platform/desktop/tavisu",
       "src/Resources",
       "src/build/dbg/host"},
      {"installed inside a checkout",
       {"src/CMakeLists.txt", "src/Resources/", "src/out/bin/tavisu", "src/out/share/tavisu/Resources/",
        "src/out/share/tavisu/host/prd/version-master.json"},
       "src/out/bin/tavisu",
       "src/out/share/tavisu/Resources",
       "src/out/share/tavisu/host"},
      {"a host folder without content",
       {"opt/bin/tavisu", "opt/share/tavisu/Resources/", "opt/share/tavisu/host/"},
       "opt/bin/tavisu",
       "opt/share/tavisu/Resources",
       ""},
      {"alone", {"lone/bin/tavisu"}, "lone/bin/tavisu", "", ""},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = make(c);
    const ResourceLocator locator(root + c.executable);
    EXPECT_EQ(locator.resourcesDir(), c.resources.empty() ? "" : root + c.resources);
    EXPECT_EQ(locator.defaultFileHostUrl(), c.host.empty() ? "" : "file://" + root + c.host + "/");
    // No tree contains this folder, so a given path is returned without a check that it exists.
    EXPECT_EQ(locator.resourcesDir("given/Resources"), "given/Resources");  // --resources wins, as given
  }
}

TEST_F(ResourceLocatorTest, AnUnknownBinaryFindsNothing) {
  // An empty path stands for a program whose place is unknown; the locator then reports nothing
  // instead of searching from the current folder.
  const ResourceLocator locator{fs::path()};
  EXPECT_EQ(locator.resourcesDir(), "");
  EXPECT_EQ(locator.defaultFileHostUrl(), "");
  EXPECT_FALSE(ResourceLocator::currentExecutable().empty());
}

}  // namespace
