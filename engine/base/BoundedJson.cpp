/*
 * Parses JSON by running picojson's parser with a context of its own, which builds the value in
 * place and can refuse deep nesting or non-finite numbers. Each array item or object member gets a
 * child context with one level less, while all contexts share one refusal flag. The entry point
 * then turns a refusal or trailing text into an error message and resets the output to null.
 */
#include "base/BoundedJson.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// picojson's default context, with a depth that every nested array or object uses up.
// picojson ignores what set_number answers, so a refused number is remembered in `refused`.
class BoundedContext {
 public:
  BoundedContext(picojson::value* out, size_t depth, bool* refused) : out_(out), depth_(depth), refused_(refused) {}

  bool set_null() {
    *out_ = picojson::value();
    return true;
  }
  bool set_bool(bool b) {
    *out_ = picojson::value(b);
    return true;
  }
  bool set_int64(int64_t i) {
    *out_ = picojson::value(i);
    return true;
  }
  bool set_number(double f) {
    // A literal such as 1e999 reads as infinity and is refused here.
    if (!std::isfinite(f)) {
      *refused_ = true;
      return false;
    }
    *out_ = picojson::value(f);
    return true;
  }
  template <typename Iter>
  bool parse_string(picojson::input<Iter>& in) {
    *out_ = picojson::value(picojson::string_type, false);
    return picojson::_parse_string(out_->get<std::string>(), in);
  }
  bool parse_array_start() { return open(picojson::array_type); }
  template <typename Iter>
  bool parse_array_item(picojson::input<Iter>& in, size_t) {
    picojson::array& array = out_->get<picojson::array>();
    array.push_back(picojson::value());
    // The child fills the new element in place; it is gone before the next push_back can move the
    // array's storage.
    BoundedContext child(&array.back(), depth_ - 1, refused_);
    return picojson::_parse(child, in) && !*refused_;
  }
  bool parse_array_stop(size_t) { return true; }
  bool parse_object_start() { return open(picojson::object_type); }
  template <typename Iter>
  bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
    // A repeated key reaches the same member again, so its last value wins.
    BoundedContext child(&out_->get<picojson::object>()[key], depth_ - 1, refused_);
    return picojson::_parse(child, in) && !*refused_;
  }
  bool parse_object_stop() { return true; }

 private:
  bool open(int type) {
    // With a limit of 2, [[1]] parses but [[[1]]] fails, its third array meeting depth 0. As items
    // follow only a successful open, depth_ - 1 cannot wrap.
    if (depth_ == 0) return false;
    *out_ = picojson::value(type, false);
    return true;
  }

  picojson::value* out_;
  size_t depth_;
  bool* refused_;
};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// picojson's message format, for failures it does not see itself.
std::string errorAt(const std::string& text, std::string::const_iterator at, const char* what) {
  const int line = 1 + static_cast<int>(std::count(text.begin(), at, '\n'));
  std::string rest(at, std::find(at, text.end(), '\n'));
  if (rest.size() > 32) rest.resize(32);
  return "syntax error at line " + std::to_string(line) + " near: " + what + rest;
}

}  // namespace

std::string BoundedJson::parse(const std::string& text, picojson::value* out, size_t maxNesting) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the value.
  auto begin = text.begin();
  // A text shorter than three bytes cannot match, so begin stays within it.
  if (text.compare(0, 3, kByteOrderMark) == 0) begin += 3;
  std::string error;
  bool refused = false;
  BoundedContext context(out, maxNesting, &refused);
  auto end = picojson::_parse(context, begin, text.end(), &error);
  if (refused) {
    *out = picojson::value();
    // Inside a container the refusal already made picojson write a message; a bare top-level
    // number leaves it empty.
    return error.empty() ? errorAt(text, end, "a number beyond a double: ") : error;
  }
  if (!error.empty()) return error;
  end = std::find_if_not(end, text.end(), isJsonSpace);
  if (end != text.end()) {
    *out = picojson::value();
    return errorAt(text, end, "text after the value: ");
  }
  return error;
}

}  // namespace engine
