#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP (or file://) request: address, method, tag and the callback that receives the
// answer on the main thread. The client holds the request from send() until the callback ran
// or the request was cancelled.
class HttpRequest : public Ref {
 public:
  enum class Type { kGet, kPost };
  using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

  // Reference count 1, not autoreleased: the creator releases it after send().
  HttpRequest() = default;
  static HttpRequest* create();  // autoreleased

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  // Body of a POST.
  void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
  const std::vector<char>& getRequestData() const { return data_; }
  // Extra header lines, "Name: value".
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
  const ResponseCallback& getResponseCallback() const { return callback_; }

  bool init() { return true; }

 private:
  std::string url_;
  Type type_ = Type::kGet;
  std::string tag_;
  std::vector<char> data_;
  std::vector<std::string> headers_;
  ResponseCallback callback_;
};

}  // namespace engine
