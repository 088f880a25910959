#pragma once
#include <string>

#include <picojson.h>

namespace engine {

// picojson with the bounds any outside text needs: nesting is limited (picojson's own limit
// does not count nested objects, so deep objects would exhaust the stack) and a number that
// does not fit a double is a syntax error instead of an exception picojson would throw. Text
// after the first complete value is refused too; a leading UTF-8 byte-order mark is skipped.
class BoundedJson {
 public:
  static constexpr size_t kMaxNesting = 32;

  // Parses the text into *out. Returns picojson's message ("syntax error at line %d near: ..."),
  // or "" on success.
  static std::string parse(const std::string& text, picojson::value* out, size_t maxNesting = kMaxNesting);
};

}  // namespace engine
