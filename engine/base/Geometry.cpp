/*
 * Computes the upright box around a transformed rectangle by mapping its four corners and taking
 * their extremes.
 */
#include "base/Geometry.h"

#include <algorithm>

namespace engine {

Rect rectApplyTransform(const Rect& rect, const AffineTransform& t) {
  Vec2 corners[4] = {t.apply({rect.getMinX(), rect.getMinY()}), t.apply({rect.getMaxX(), rect.getMinY()}),
                     t.apply({rect.getMinX(), rect.getMaxY()}), t.apply({rect.getMaxX(), rect.getMaxY()})};
  // Starting from a real corner, not zero, keeps the origin out of the box.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
