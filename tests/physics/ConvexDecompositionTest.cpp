/*
 * Splits outlines into convex pieces and checks what must hold for the result, not the exact cuts,
 * so the algorithm may choose other cuts without breaking the tests. The two outputs of decompose
 * have to be read together: a good outline gives pieces and no error, a refused one gives an error
 * and no pieces, and a crossing one gives an error with its pieces. An empty error string, not a
 * filled list, is therefore the sign of full success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/ConvexDecomposition.h"

using engine::ConvexDecomposition;
using engine::Vec2;
using Polygon = ConvexDecomposition::Polygon;

namespace {

// Areas are summed with their sign, so a clockwise piece would lower the total instead of hiding
// in it.
double totalArea(const std::vector<Polygon>& pieces) {
  double area = 0;
  for (const Polygon& piece : pieces) area += ConvexDecomposition::signedArea(piece);
  return area;
}

// A star with spikes of alternating length: concave at every inner corner.
Polygon star(int spikes, float inner, float outer) {
  Polygon points;
  for (int i = 0; i < spikes * 2; ++i) {
    double angle = 3.14159265358979 * i / spikes;
    // Odd points lie on the inner radius. Even ones are stretched by 1.0, 1.2 and 1.1 in turn, so
    // an outer radius of 60 gives 60, 72 and 66.
    float r = i % 2 ? inner : outer * (1.0f + 0.1f * (i % 3));
    points.push_back(Vec2(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))));
  }
  return points;
}

// maxPieces is an upper bound; fewer pieces also pass. The label becomes part of the test's name,
// so it may hold just letters, digits and underscores.
struct OutlineCase {
  const char* label;
  Polygon outline;
  size_t maxPieces;
};

class ConvexPieces : public testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexPieces, AreConvexCounterClockwiseAndCoverTheOutline) {
  const OutlineCase& c = GetParam();
  std::string error;
  std::vector<Polygon> pieces = ConvexDecomposition::decompose(c.outline, error);
  ASSERT_FALSE(pieces.empty()) << error;
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_LE(pieces.size(), c.maxPieces);
  for (const Polygon& piece : pieces) {
    EXPECT_TRUE(ConvexDecomposition::isConvex(piece));
    EXPECT_GT(ConvexDecomposition::signedArea(piece), 0);
  }
  // The outline may run clockwise and have a negative area, hence the absolute value. Pieces that
  // overlap or leave a gap would normally change the sum.
  EXPECT_NEAR(totalArea(pieces), std::fabs(ConvexDecomposition::signedArea(c.outline)), 1e-3);
}

// In the case with repeats, 10.0000001f rounds to 10 as a float, so that point is an exact repeat.
// Without the repeats and the straight corner at (5, 0), a plain square is left and one piece is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPieces,
    testing::Values(OutlineCase{"square_clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1},
                    OutlineCase{"l_shape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}, 2},
                    OutlineCase{"u_shape",
                                {{0, 0}, {300, 0}, {300, 200}, {200, 200}, {200, 50}, {100, 50}, {100, 200}, {0, 200}},
                                3},
                    OutlineCase{"repeats_and_straight_corners",
                                {{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10.0000001f}, {0, 10}, {0, 0}},
                                1},
                    OutlineCase{"comb",
                                {{0, 0},
                                 {50, 0},
                                 {50, 40},
                                 {40, 40},
                                 {40, 10},
                                 {30, 10},
                                 {30, 40},
                                 {20, 40},
                                 {20, 10},
                                 {10, 10},
                                 {10, 40},
                                 {0, 40}},
                                7},
                    OutlineCase{"star", star(9, 20, 60), 18}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.label; });

struct RefusedCase {
  const char* label;
  Polygon outline;
};

class RefusedOutlines : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOutlines, GiveNoPiecesAndAReason) {
  std::string error;
  EXPECT_TRUE(ConvexDecomposition::decompose(GetParam().outline, error).empty());
  EXPECT_FALSE(error.empty());
}

// Comparisons with NaN are false, so a range check that asks whether a value is too large would
// let it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The collinear case turns back along its own line and encloses nothing; star(300, 10, 20) has 600
// points.
INSTANTIATE_TEST_SUITE_P(Outlines, RefusedOutlines,
                         testing::Values(RefusedCase{"empty", {}}, RefusedCase{"two_points", {{0, 0}, {5, 5}}},
                                         RefusedCase{"three_times_one_point", {{1, 1}, {1, 1}, {1, 1}}},
                                         RefusedCase{"collinear", {{0, 0}, {5, 5}, {10, 10}, {2, 2}}},
                                         RefusedCase{"not_a_number", {{0, 0}, {kNaN, 0}, {0, 10}}},
                                         RefusedCase{"infinite", {{0, 0}, {kInf, 0}, {0, 10}}},
                                         RefusedCase{"out_of_range", {{0, 0}, {1.0e9f, 0}, {0, 10}}},
                                         RefusedCase{"too_many_points", star(300, 10, 20)}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.label; });

// Areas are not compared here, because the parts of a crossing outline turn in opposite directions
// and cancel in the signed sum.
TEST(ConvexDecomposition, ACrossingOutlineStillGivesConvexPiecesAndSaysSo) {
  std::string error;
  std::vector<Polygon> pieces =
      ConvexDecomposition::decompose({{0, 0}, {20, 20}, {20, 0}, {0, 20}, {-5, 10}}, error);  // a bow tie
  EXPECT_FALSE(error.empty());
  for (const Polygon& piece : pieces) EXPECT_TRUE(ConvexDecomposition::isConvex(piece));
}

}  // namespace
