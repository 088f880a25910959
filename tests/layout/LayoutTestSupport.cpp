/*
 * Creates a uniquely named directory, puts it first in the search paths and fills it with files on
 * request; the destructor restores the paths and deletes it. Names are appended to path_, which
 * therefore ends in a slash.
 */
#include "LayoutTestSupport.h"

#include <filesystem>

#include "layout/LayoutReader.h"
#include "render/SpriteFrameCache.h"
#include "ui/FontRenderer.h"

namespace layout_test {

namespace fs = std::filesystem;

TempResources::TempResources() {
  std::string pattern = (fs::temp_directory_path() / "tavisu-layout-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a modifiable buffer.
  const char* made = mkdtemp(pattern.data());
  path_ = std::string(made ? made : pattern.c_str()) + "/";
  previousPaths_ = engine::FileUtils::getInstance().getSearchPaths();
  engine::FileUtils::getInstance().addSearchPath(path_, true);
  engine::LayoutReader::getInstance().clearCache();
  engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
}

TempResources::~TempResources() {
  engine::LayoutReader::getInstance().clearCache();
  engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
  engine::FileUtils::getInstance().setSearchPaths(previousPaths_);
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempResources::write(const std::string& name, const std::string& content) const {
  // Names may hold folders, such as "pics/a.png".
  fs::create_directories(fs::path(path_ + name).parent_path());
  engine::FileUtils::getInstance().writeStringToFile(content, path_ + name);
}

void TempResources::picture(const std::string& name, int width, int height, uint32_t rgba) const {
  fs::create_directories(fs::path(path_ + name).parent_path());
  engine::Image image(width, height);
  for (int i = 0; i < width * height; ++i) {
    // The highest byte is red and the lowest alpha: 0xFF000080 gives 255, 0, 0, 128.
    image.pixels()[i * 4 + 0] = uint8_t(rgba >> 24);
    image.pixels()[i * 4 + 1] = uint8_t(rgba >> 16);
    image.pixels()[i * 4 + 2] = uint8_t(rgba >> 8);
    image.pixels()[i * 4 + 3] = uint8_t(rgba);
  }
  image.saveToPNG(path_ + name);
}

}  // namespace layout_test
