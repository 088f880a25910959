#pragma once
#include <string>

#include "network/HttpRequest.h"

namespace engine {
class Ref;
}

// The game's HTTP GET service: one request per call, answered on the main thread.
class ApiCenter {
 public:
  static constexpr int kConnectTimeoutSeconds = 20;

  static ApiCenter* getInstance();

  // Sends `url` with `requestType` and `tag`; `callback` receives the client and the response
  // (an empty callback is replaced by one that ignores the answer). `target` is not used: a
  // caller that may be gone before the answer guards its own callback.
  void getData(const std::string& url, engine::HttpRequest::Type requestType, engine::Ref* target,
               const std::string& tag, const engine::HttpRequest::ResponseCallback& callback);

 private:
  ApiCenter() = default;
};
