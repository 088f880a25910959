#pragma once
#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "render/Image.h"

namespace layout_test {

// A resource directory of its own, first in the search paths while alive: tests write layout
// files and pictures into it. Clears the layout and sprite-frame caches on both ends.
class TempResources {
 public:
  TempResources();
  ~TempResources();
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& content) const;
  // A picture of one colour.
  void picture(const std::string& name, int width, int height, uint32_t rgba = 0xFFFFFFFF) const;

 private:
  std::string path_;
  std::vector<std::string> previousPaths_;
};

}  // namespace layout_test
