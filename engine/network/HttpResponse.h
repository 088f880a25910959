#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"
#include "network/HttpRequest.h"

namespace engine {

struct HttpTransferResult;

// The outcome of one request. Success means the whole body arrived and, over HTTP, the
// status was below 400; a failure keeps the status (when one arrived) and says why.
class HttpResponse : public Ref {
 public:
  HttpResponse(HttpRequest* request, HttpTransferResult&& result);

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceed() const { return succeeded_; }
  long getResponseCode() const { return statusCode_; }
  // The body bytes exactly as received (no terminating zero); never null.
  std::vector<char>* getResponseData() { return &body_; }
  const std::vector<char>* getResponseData() const { return &body_; }
  const std::string& getErrorBuffer() const { return error_; }

 private:
  RefPtr<HttpRequest> request_;
  bool succeeded_ = false;
  long statusCode_ = 0;
  std::vector<char> body_;
  std::string error_;
};

}  // namespace engine
