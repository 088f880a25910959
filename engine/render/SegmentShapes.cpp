#include "render/SegmentShapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace engine {

namespace {
constexpr int kMaxEndRows = 4096;       // round-end rows kept per radius; beyond, row by row
constexpr float kMaxKeptRadius = 1024;  // larger shapes are worked out for the frame's rows only
constexpr int kMaxKeptOffset = 8192;
constexpr int kNoColumn = 1 << 30;

// The first column (or row) whose centre lies at or after x; values beyond reach are held at
// +-1e9 so that nothing overflows, and not-a-number gives 0.
int centreAtOrAfter(float x) {
  float v = x - 0.5f;
  v = v > -1e9f ? v : -1e9f;
  v = v < 1e9f ? v : 1e9f;
  const int whole = static_cast<int>(std::floor(v));
  return whole + (static_cast<float>(whole) < v);
}

int clampColumn(long long x) { return static_cast<int>(std::clamp<long long>(x, -kNoColumn, kNoColumn)); }

// A line's x on each row: its value at row 0 and its step per row.
struct Edge {
  float at = 0, step = 0;
  float operator()(float y) const { return at + step * y; }
};
}  // namespace

size_t SegmentShapes::KeyHash::operator()(const SegmentShapeKey& k) const {
  uint32_t radiusBits = 0;
  std::memcpy(&radiusBits, &k.radius, sizeof radiusBits);
  size_t h = std::hash<int>()(k.dx);
  h = h * 1000003u ^ std::hash<int>()(k.dy);
  h = h * 1000003u ^ radiusBits;
  return h * 4 + k.roundEnds * 2 + k.joined;
}

const std::vector<SegmentShapeRow>& SegmentShapes::rowsOf(const SegmentShapeKey& key, int rowLo, int rowHi,
                                                          std::vector<SegmentShapeRow>& scratch) {
  const bool keepable =
      key.radius <= kMaxKeptRadius && std::abs(key.dx) <= kMaxKeptOffset && std::abs(key.dy) <= kMaxKeptOffset;
  if (!keepable) {
    scratch.clear();
    compute(key, rowLo, rowHi, scratch);
    return scratch;
  }
  const auto found = kept_.find(key);
  if (found != kept_.end()) return found->second;
  if (kept_.size() >= kMaxKept) kept_.clear();
  std::vector<SegmentShapeRow>& rows = kept_[key];
  compute(key, INT_MIN, INT_MAX, rows);
  return rows;
}

void SegmentShapes::compute(const SegmentShapeKey& key, int rowLo, int rowHi, std::vector<SegmentShapeRow>& out) {
  const float r = key.radius;
  const float dx = static_cast<float>(key.dx), dy = static_cast<float>(key.dy);
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0 && !key.roundEnds) return;
  const float ax = length > 0 ? dx / length : 1, ay = length > 0 ? dy / length : 0;
  constexpr float kLevel = 1e-6f;  // an axis this close to a pixel axis counts as on it
  constexpr float kFar = 1e30f;    // a side that does not bound the row
  // On the bar's rows (centre y + 0.5) the bar lies between the lines across it at its ends and
  // between the lines `radius` from its axis. A level bar's sides bound no row, nor do an
  // upright bar's ends: its rows do.
  Edge acrossLo{-kFar, 0}, acrossHi{kFar, 0}, alongLo{-kFar, 0}, alongHi{kFar, 0};
  if (std::fabs(ay) > kLevel) {
    const float slope = ax / ay, half = r / std::fabs(ay);
    acrossLo = Edge{slope * 0.5f - half, slope};
    acrossHi = Edge{slope * 0.5f + half, slope};
  }
  if (std::fabs(ax) > kLevel) {
    const float slope = -ay / ax;
    alongLo = Edge{slope * 0.5f, slope};
    alongHi = Edge{alongLo.at + length / ax, slope};
    if (ax < 0) std::swap(alongLo, alongHi);
  }
  if (key.roundEnds) prepareEnds(r);
  const float barHeight = r * std::fabs(ax);
  const float barTop = std::min(0.f, dy) - barHeight, barBottom = std::max(0.f, dy) + barHeight;
  const int barBegin = length > 0 ? centreAtOrAfter(barTop) : 0;
  const int barEnd = length > 0 ? centreAtOrAfter(barBottom) : 0;
  // Rows of the bar, of the end and of the start unless it is joined.
  float top = std::min(barTop, dy - r), bottom = std::max(barBottom, dy + r);
  if (!key.joined) top = std::min(top, -r), bottom = std::max(bottom, r);
  const int rowBegin = std::max(centreAtOrAfter(top), rowLo), rowEnd = std::min(centreAtOrAfter(bottom), rowHi);
  for (int y = rowBegin; y < rowEnd; ++y) {
    int x0 = kNoColumn, x1 = -kNoColumn;
    if (y >= barBegin && y < barEnd) {
      const float fy = static_cast<float>(y);
      const float lo = std::max(acrossLo(fy), alongLo(fy)), hi = std::min(acrossHi(fy), alongHi(fy));
      if (lo <= hi) x0 = centreAtOrAfter(lo), x1 = centreAtOrAfter(hi);
    }
    if (key.roundEnds) {
      if (!key.joined) widen(y >= 0 ? y : -1 - y, 0, x0, x1);
      widen(y >= key.dy ? y - key.dy : key.dy - 1 - y, key.dx, x0, x1);
    }
    if (x0 < x1) out.push_back(SegmentShapeRow{y, x0, x1});
  }
}

void SegmentShapes::prepareEnds(float radius) {
  if (radius == endRadius_) return;
  endRadius_ = radius;
  endLeft_.clear();
  endRight_.clear();
  for (int k = 0; k < kMaxEndRows; ++k) {
    const float dy = k + 0.5f, h2 = radius * radius - dy * dy;
    if (h2 < 0) break;
    const float half = std::sqrt(h2);
    endLeft_.push_back(static_cast<int>(std::ceil(-half - 0.5f)));
    endRight_.push_back(static_cast<int>(std::ceil(half - 0.5f)));
  }
}

// Widens [x0, x1) by the round end at column `end`, `k` rows away (centres k + 0.5 from it).
void SegmentShapes::widen(int k, int end, int& x0, int& x1) const {
  if (k < static_cast<int>(endLeft_.size())) {
    x0 = clampColumn(std::min<long long>(x0, static_cast<long long>(end) + endLeft_[k]));
    x1 = clampColumn(std::max<long long>(x1, static_cast<long long>(end) + endRight_[k]));
    return;
  }
  if (k < kMaxEndRows) return;  // beyond the end's rows
  // A radius larger than any frame: worked out row by row.
  const float dy = k + 0.5f, h2 = endRadius_ * endRadius_ - dy * dy;
  if (h2 < 0) return;
  const float half = std::sqrt(h2);
  const long long left = static_cast<long long>(std::max(-1e9f, std::ceil(-half - 0.5f)));
  const long long right = static_cast<long long>(std::min(1e9f, std::ceil(half - 0.5f)));
  x0 = clampColumn(std::min<long long>(x0, end + left));
  x1 = clampColumn(std::max<long long>(x1, end + right));
}

}  // namespace engine
