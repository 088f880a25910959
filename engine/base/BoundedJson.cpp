#include "base/BoundedJson.h"

#include <cmath>

namespace engine {
namespace {

// picojson's default context, with a depth that every nested array or object uses up.
class BoundedContext {
 public:
  BoundedContext(picojson::value* out, size_t depth) : out_(out), depth_(depth) {}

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
    if (!std::isfinite(f)) return false;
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
    BoundedContext child(&array.back(), depth_ - 1);
    return picojson::_parse(child, in);
  }
  bool parse_array_stop(size_t) { return true; }
  bool parse_object_start() { return open(picojson::object_type); }
  template <typename Iter>
  bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
    BoundedContext child(&out_->get<picojson::object>()[key], depth_ - 1);
    return picojson::_parse(child, in);
  }
  bool parse_object_stop() { return true; }

 private:
  bool open(int type) {
    if (depth_ == 0) return false;
    *out_ = picojson::value(type, false);
    return true;
  }

  picojson::value* out_;
  size_t depth_;
};

}  // namespace

std::string BoundedJson::parse(const std::string& text, picojson::value* out, size_t maxNesting) {
  std::string error;
  BoundedContext context(out, maxNesting);
  picojson::_parse(context, text.begin(), text.end(), &error);
  return error;
}

}  // namespace engine
