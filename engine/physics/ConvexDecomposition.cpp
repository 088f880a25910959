/*
 * Turns an outline into convex pieces in four stages: clean it, cut it into triangles, merge
 * neighbours and check the results. The cleaned points stay put while triangles and pieces are
 * lists of indices into them, so shared edges are found by comparing indices instead of
 * coordinates. The middle stages rely on the counter-clockwise order that cleanOutline sets up,
 * since a positive turn then means a convex corner. Outlines that cross themselves are cut by
 * force and reported through the error text.
 */
#include "physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Polygon = ConvexDecomposition::Polygon;
using Indices = std::vector<size_t>;

// Corners closer than this are one corner; in pixels.
constexpr double kMergeDistance = 1.0e-3;
// sin of the smallest turn that still counts as a corner.
constexpr double kTurnTolerance = 1.0e-6;
// In square pixels. It rejects whole outlines and also drops slivers among the finished pieces.
constexpr double kMinArea = 1.0e-3;
constexpr double kFullTurn = 2 * 3.14159265358979323846;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. Coordinates are widened before subtracting, so float rounding does not blur the sign.
double cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

double distance(const Vec2& a, const Vec2& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The turn at b, scaled so that it does not depend on the lengths of the two edges.
double relativeTurn(const Vec2& a, const Vec2& b, const Vec2& c) {
  // The product of the edge lengths leaves the sine of the turn, so one tolerance suits tiny and
  // huge outlines. A zero-length edge counts as no turn.
  double scale = distance(a, b) * distance(b, c);
  return scale > 0 ? cross(a, b, c) / scale : 0;
}

// Holds for counter-clockwise triangles. Points on the border count as inside, which keeps an ear
// from being cut along a corner that touches its edge.
bool insideOrOnTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Compares neighbours along the outline, the last and first included. A place visited again later
// on is kept.
Polygon withoutRepeats(const Polygon& outline) {
  Polygon points;
  for (const Vec2& p : outline) {
    if (points.empty() || distance(points.back(), p) > kMergeDistance) points.push_back(p);
  }
  while (points.size() > 1 && distance(points.front(), points.back()) <= kMergeDistance) points.pop_back();
  return points;
}

// Removes corners that do not turn, including spikes that fold back on themselves.
Polygon withoutStraightCorners(Polygon points) {
  // Removing a corner changes the turn at its neighbours, and the index then steps past the one
  // that moved up. Passes repeat until one removes nothing.
  bool changed = true;
  while (changed && points.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const Vec2& a = points[(i + points.size() - 1) % points.size()];
      const Vec2& c = points[(i + 1) % points.size()];
      // The second test catches a spike whose two neighbours coincide; without that corner the
      // outline closes up again.
      if (std::fabs(relativeTurn(a, points[i], c)) <= kTurnTolerance || distance(a, c) <= kMergeDistance) {
        points.erase(points.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  return points;
}

// An ear is a corner that turns left and whose triangle holds no other corner of the ring, so
// cutting it off leaves the rest intact.
bool isEar(const Polygon& points, const Indices& ring, size_t k) {
  const size_t n = ring.size();
  const Vec2& a = points[ring[(k + n - 1) % n]];
  const Vec2& b = points[ring[k]];
  const Vec2& c = points[ring[(k + 1) % n]];
  if (relativeTurn(a, b, c) <= kTurnTolerance) return false;
  for (size_t j = 0; j < n; ++j) {
    const Vec2& p = points[ring[j]];
    if (j == k || j == (k + 1) % n || j == (k + n - 1) % n) continue;
    // An outline may visit the same place twice. Such a twin of a triangle corner would block the
    // ear although it does not lie within it.
    if ((p == a) || (p == b) || (p == c)) continue;
    if (insideOrOnTriangle(p, a, b, c)) return false;
  }
  return true;
}

// Triangles as index triples; `clean` is false when the outline had to be forced apart.
std::vector<Indices> triangulate(const Polygon& points, bool& clean) {
  Indices ring(points.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
  std::vector<Indices> triangles;
  clean = true;
  // Each cut adds one triangle and removes one corner, so n corners give n - 2 triangles when the
  // loop runs to its end.
  while (ring.size() > 3) {
    const size_t n = ring.size();
    size_t ear = n;
    for (size_t k = 0; k < n && ear == n; ++k) {
      if (isEar(points, ring, k)) ear = k;
    }
    if (ear == n) {
      // Only a crossing outline has no ear; cut the first convex corner to keep going.
      clean = false;
      for (size_t k = 0; k < n && ear == n; ++k) {
        if (relativeTurn(points[ring[(k + n - 1) % n]], points[ring[k]], points[ring[(k + 1) % n]]) > 0) ear = k;
      }
      // No corner turns left, so the rest of the ring is left without triangles.
      if (ear == n) break;
    }
    triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<long>(ear));
  }
  if (ring.size() == 3) triangles.push_back(ring);
  return triangles;
}

// Convex: no corner turns right, and the turns add up to one full circle (a star or a bow tie
// turns left everywhere too, but twice or more around).
bool convexByIndex(const Polygon& points, const Indices& piece) {
  const size_t n = piece.size();
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = points[piece[(i + n - 1) % n]];
    const Vec2& b = points[piece[i]];
    const Vec2& c = points[piece[(i + 1) % n]];
    if (relativeTurn(a, b, c) < -kTurnTolerance) return false;
    double dot = (double(b.x) - a.x) * (double(c.x) - b.x) + (double(b.y) - a.y) * (double(c.y) - b.y);
    // The signed turning angle in radians. A square has four quarter turns, 360 degrees in total;
    // a five-pointed star drawn in one stroke turns five times by 144, 720 in total, and fails the
    // test below.
    turning += std::atan2(cross(a, b, c), dot);
  }
  return std::fabs(turning - kFullTurn) < 1.0e-3;
}

// Joins two pieces that share the edge (u, v) of `a` (it runs v -> u in `b`).
Indices joined(const Indices& a, size_t edgeInA, const Indices& b, size_t edgeInB) {
  Indices out;
  // With a = 0, 1, 2 and b = 0, 2, 3 the shared edge runs 2 to 0 in a, so edgeInA is 2 and edgeInB
  // is 0. This loop gives 0, 1, 2 and the next adds 3.
  for (size_t i = 1; i <= a.size(); ++i) out.push_back(a[(edgeInA + i) % a.size()]);  // v ... u
  for (size_t i = 2; i < b.size(); ++i) out.push_back(b[(edgeInB + i) % b.size()]);   // after u ... before v
  return out;
}

// Pieces with the same orientation run along a common edge in opposite directions, so the search
// looks for v followed by u in b.
bool findSharedEdge(const Indices& a, const Indices& b, size_t& edgeInA, size_t& edgeInB) {
  for (size_t i = 0; i < a.size(); ++i) {
    size_t u = a[i], v = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      if (b[j] == v && b[(j + 1) % b.size()] == u) {
        edgeInA = i;
        edgeInB = j;
        return true;
      }
    }
  }
  return false;
}

bool segmentsTouch(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
  const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  // A proper crossing: each segment has its ends strictly on both sides of the other's line.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSegment = [](const Vec2& p, const Vec2& q, const Vec2& r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // A zero means an end lies on the other's line; the bounding box then tells whether it lies on
  // the segment itself. Touching and overlapping edges are caught here.
  return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
         (d4 == 0 && onSegment(c, d, b));
}

// Two edges that are not neighbours meet somewhere.
bool crossesItself(const Polygon& points) {
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 2; j < n; ++j) {
      // The first and last edges meet at the first corner, so they are neighbours as well.
      if (i == 0 && j == n - 1) continue;
      if (segmentsTouch(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return true;
    }
  }
  return false;
}

void mergeConvexNeighbours(const Polygon& points, std::vector<Indices>& pieces) {
  bool merged = true;
  while (merged) {
    // The search starts over after each merge because the erase shifts the list and the larger
    // piece may now fit one it did not fit before. Every merge removes a piece, so this ends.
    merged = false;
    for (size_t a = 0; a < pieces.size() && !merged; ++a) {
      for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
        size_t ea = 0, eb = 0;
        if (!findSharedEdge(pieces[a], pieces[b], ea, eb)) continue;
        Indices candidate = joined(pieces[a], ea, pieces[b], eb);
        if (!convexByIndex(points, candidate)) continue;
        pieces[a] = std::move(candidate);
        pieces.erase(pieces.begin() + static_cast<long>(b));
        merged = true;
      }
    }
  }
}

}  // namespace

bool ConvexDecomposition::isUsable(float coordinate) {
  return std::isfinite(coordinate) && std::fabs(coordinate) <= kMaxCoordinate;
}

// The shoelace sum: the corners (0, 0), (2, 0), (2, 1), (0, 1) add up to 4, so the area is 2. The
// same corners in reverse give -2.
double ConvexDecomposition::signedArea(const Polygon& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2& a = polygon[i];
    const Vec2& b = polygon[(i + 1) % polygon.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2;
}

bool ConvexDecomposition::isConvex(const Polygon& polygon) {
  Indices all(polygon.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  // Needs a counter-clockwise outline: a clockwise one turns right and is reported as not convex.
  return polygon.size() >= 3 && convexByIndex(polygon, all);
}

bool ConvexDecomposition::cleanOutline(const Polygon& outline, Polygon& cleaned, std::string& error) {
  if (outline.size() > kMaxOutlinePoints) {
    error = "outline of " + std::to_string(outline.size()) + " points is over the limit of " +
            std::to_string(kMaxOutlinePoints);
    return false;
  }
  // Checked before the geometry, where a NaN would make the comparisons meaningless.
  for (const Vec2& p : outline) {
    if (!isUsable(p.x) || !isUsable(p.y)) {
      error = "outline with a coordinate that is not a finite number in range";
      return false;
    }
  }
  cleaned = withoutStraightCorners(withoutRepeats(outline));
  if (cleaned.size() < 3) {
    error = "outline with fewer than 3 distinct corners";
    return false;
  }
  double area = signedArea(cleaned);
  if (std::fabs(area) < kMinArea) {
    error = "outline without area";
    return false;
  }
  if (area < 0) std::reverse(cleaned.begin(), cleaned.end());
  return true;
}

// The error text is written when there is something to report and is otherwise left as the caller
// passed it, so clear it beforehand. Pieces and an error can come back together.
std::vector<Polygon> ConvexDecomposition::decompose(const Polygon& outline, std::string& error) {
  Polygon points;
  if (!cleanOutline(outline, points, error)) return {};
  const bool crossing = crossesItself(points);
  // A convex outline comes back as one piece, without clipping.
  if (!crossing && isConvex(points)) return {points};
  bool clean = true;
  std::vector<Indices> pieces = triangulate(points, clean);
  if (crossing || !clean) error = "outline crosses itself; its pieces follow it only roughly";
  mergeConvexNeighbours(points, pieces);
  std::vector<Polygon> out;
  for (const Indices& piece : pieces) {
    Polygon polygon;
    for (size_t i : piece) polygon.push_back(points[i]);
    // A crossing outline leaves lobes that run the other way round; they are solid all the same.
    if (signedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    // Slivers and pieces that fail the convexity test are dropped, so the result can be empty even
    // for an accepted outline.
    if (signedArea(polygon) >= kMinArea && isConvex(polygon)) out.push_back(std::move(polygon));
  }
  return out;
}

}  // namespace engine
