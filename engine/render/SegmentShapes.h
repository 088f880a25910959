#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// The pixel rows a thick segment covers, relative to its start's whole pixel: row `dy` below
// the start's row covers the columns [x0, x1) from the start's column. A pixel is covered when
// its centre lies within the radius of the line between the ends (and, with round ends, of the
// ends themselves). The shape depends only on the ends' offset in whole pixels, the radius and
// the ends, so the short segments of a drawn line share few shapes, and a line that moves keeps
// all of its own: each is worked out once and kept.
struct SegmentShapeRow {
  int dy, x0, x1;
};

struct SegmentShapeKey {
  int dx = 0, dy = 0;  // the end's offset from the start, in whole pixels
  float radius = 0;
  bool roundEnds = false;
  bool joined = false;  // the start's round end is left out (the segment before drew it)
  bool operator==(const SegmentShapeKey& o) const {
    return dx == o.dx && dy == o.dy && radius == o.radius && roundEnds == o.roundEnds && joined == o.joined;
  }
};

class SegmentShapes {
 public:
  // The rows of the shape; of a shape too large to keep (a radius or a length beyond any frame)
  // only the rows in [rowLo, rowHi), worked out into `scratch`.
  const std::vector<SegmentShapeRow>& rowsOf(const SegmentShapeKey& key, int rowLo, int rowHi,
                                             std::vector<SegmentShapeRow>& scratch);

 private:
  struct KeyHash {
    size_t operator()(const SegmentShapeKey& k) const;
  };
  void compute(const SegmentShapeKey& key, int rowLo, int rowHi, std::vector<SegmentShapeRow>& out);
  void prepareEnds(float radius);
  void widen(int k, int end, int& x0, int& x1) const;

  static constexpr size_t kMaxKept = 4096;
  std::unordered_map<SegmentShapeKey, std::vector<SegmentShapeRow>, KeyHash> kept_;
  // The columns a round end adds to rows at each distance from its own row, for endRadius_.
  float endRadius_ = -1;
  std::vector<int> endLeft_, endRight_;
};

}  // namespace engine
