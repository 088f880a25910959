/*
 * Checks the JSON parser against two tables: texts it must refuse, with a part of the error each
 * must give, and texts it must accept. parse returns the error as a string, empty on success, and
 * fills the value through its second argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/BoundedJson.h"

using engine::BoundedJson;

namespace {

struct RefusedCase {
  const char* name;
  std::string text;
  const char* message;  // a part of the error
};

TEST(BoundedJsonTest, RefusesWhatIsNotExactlyOneBoundedValue) {
  // 1e999 overflows a double, whose largest value is about 1.8e308; inside an object or array the
  // overflow is reported as a syntax error. A byte-order mark is accepted only as the very first
  // bytes, so one space before it is enough to fail.
  const RefusedCase cases[] = {
      {"number beyond a double at the top", "1e999", "a number beyond a double"},
      {"number beyond a double in an object", R"({"a": 1, "b": -1e400})", "syntax error"},
      {"number beyond a double in an array", "[1, 2, 1e999]", "syntax error"},
      {"a second value", R"({"a": 1} {"b": 2})", "text after the value: {\"b\": 2}"},
      {"trailing garbage", "[1]x", "text after the value: x"},
      {"a byte-order mark after spaces", " \xEF\xBB\xBF{}", "syntax error"},
      {"nesting past the limit",
       std::string(BoundedJson::kMaxNesting + 1, '[') + std::string(BoundedJson::kMaxNesting + 1, ']'), "syntax error"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    picojson::value out;
    const std::string error = BoundedJson::parse(c.text, &out);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

struct AcceptedCase {
  const char* name;
  std::string text;
  const char* serialized;
};

TEST(BoundedJsonTest, AcceptsOneValueWithSpacesAndALeadingByteOrderMark) {
  const AcceptedCase cases[] = {
      {"plain", R"({"a":[1,2.5]})", R"({"a":[1,2.5]})"},
      {"spaces around", " \n\t[true] \r\n", "[true]"},
      {"byte-order mark", "\xEF\xBB\xBF{\"k\":\"v\"}", R"({"k":"v"})"},
      {"large but finite", "1e308", "1e+308"},
      {"nesting at the limit", std::string(BoundedJson::kMaxNesting, '[') + std::string(BoundedJson::kMaxNesting, ']'),
       nullptr},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    picojson::value out;
    EXPECT_EQ(BoundedJson::parse(c.text, &out), "");
    // A null serialized text, used for the deepest nesting, checks only that parsing succeeds.
    if (c.serialized) {
      EXPECT_EQ(out.serialize(), c.serialized);
    }
  }
}

}  // namespace
