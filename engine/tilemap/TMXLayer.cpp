/*
 * Stores a layer's tiles as one row-major array with the flag bits still in each id, and separates
 * id from flags on reading. Positions outside the grid read as 0.
 */
#include "tilemap/TMXLayer.h"

#include <cmath>
#include <utility>

namespace engine {

TMXLayer::TMXLayer(std::string name, int width, int height, std::vector<uint32_t> rawGids, ValueMap properties)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      gids_(std::move(rawGids)),
      properties_(std::move(properties)) {
  // Missing tiles become 0 and surplus ones are dropped, so the array matches the grid that
  // contains() checks against.
  gids_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

uint32_t TMXLayer::getTileGIDAt(int column, int row) const {
  if (!contains(column, row)) return 0;
  // In a layer 10 wide, column 3 of row 2 is index 23; a stored 0x80000005 yields 5.
  return gids_[static_cast<size_t>(row) * width_ + column] & ~kFlagsMask;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate) const {
  // Checked as floats first: a far or NaN coordinate must not reach the int conversion.
  const float column = std::floor(tileCoordinate.x), row = std::floor(tileCoordinate.y);
  // Negating the whole test makes NaN fail it, and floor turns -0.5 into -1, where a bare cast
  // would give tile 0.
  if (!(column >= 0 && row >= 0 && column < width_ && row < height_)) return 0;
  return getTileGIDAt(static_cast<int>(column), static_cast<int>(row));
}

uint32_t TMXLayer::getTileFlagsAt(int column, int row) const {
  if (!contains(column, row)) return 0;
  return gids_[static_cast<size_t>(row) * width_ + column] & kFlagsMask;
}

}  // namespace engine
