/*
 * Checks how a Value converts between text, numbers and flags, and what reads of absent or extreme
 * values give back: a usable default or limit in place of a failure.
 */
#include <gtest/gtest.h>

#include "base/Value.h"

using engine::Value;
using engine::ValueMap;

TEST(ValueTest, ConversionsTheGameRelyOn) {
  struct Case {
    Value value;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Conversion to int cuts toward zero, so 3.9 gives 3 and -2.5 gives -2, not -3. Text that is no
  // number reads as 0 but keeps its string.
  const Case cases[] = {
      {Value("12"), 12, 12.f, "12"}, {Value("3.75"), 3, 3.75f, "3.75"},
      {Value(3.9f), 3, 3.9f, "3.9"}, {Value(-2.5), -2, -2.5f, "-2.5"},
      {Value(7), 7, 7.f, "7"},       {Value("abc"), 0, 0.f, "abc"},
      {Value(), 0, 0.f, ""},         {Value(true), 1, 1.f, "true"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat) << c.asString;
    EXPECT_EQ(c.value.asString(), c.asString);
  }
}

TEST(ValueTest, MissingKeyReadsAsEmpty) {
  ValueMap map{{"x", Value(5)}};
  EXPECT_EQ(engine::valueAt(map, "x").asInt(), 5);
  EXPECT_TRUE(engine::valueAt(map, "y").isNull());
  EXPECT_EQ(engine::valueAt(map, "y").asString(), "");
  EXPECT_TRUE(engine::valueAt(map, "y").asValueMap().empty());
}

TEST(ValueTest, HugeAndNonFiniteNumbersDoNotOverflow) {
  // Numbers beyond the int range stop at its upper limit, whether they come from text or from a
  // double; not-a-number has no nearest int and reads as 0.
  EXPECT_EQ(Value("1e300").asInt(), 2147483647);
  EXPECT_EQ(Value("nan").asInt(), 0);
  EXPECT_EQ(Value(1e30).asInt(), 2147483647);
}
