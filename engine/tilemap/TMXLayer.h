#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {

// A tile layer: a grid of global tile ids, row 0 at the top as in the file.
class TMXLayer {
 public:
  // Tiled stores flips and the hexagonal rotation in the top four bits of an id.
  static constexpr uint32_t kFlagsMask = 0xF0000000u;
  static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
  static constexpr uint32_t kFlippedVertically = 0x40000000u;
  static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
  static constexpr uint32_t kRotatedHexagonal120 = 0x10000000u;

  TMXLayer(std::string name, int width, int height, std::vector<uint32_t> rawGids, ValueMap properties);

  const std::string& getLayerName() const { return name_; }
  // In tiles.
  Size getLayerSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The id without its flag bits; 0 for an empty tile or a position outside the layer.
  uint32_t getTileGIDAt(int column, int row) const;
  uint32_t getTileGIDAt(const Vec2& tileCoordinate) const;
  // The flag bits that were masked off the id at that position.
  uint32_t getTileFlagsAt(int column, int row) const;
  const ValueMap& getProperties() const { return properties_; }
  const Value& getProperty(const std::string& name) const { return valueAt(properties_, name); }

 private:
  bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < width_ && row < height_; }

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> gids_;  // flags included, row-major
  ValueMap properties_;
};

}  // namespace engine
