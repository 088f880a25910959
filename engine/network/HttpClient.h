#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "network/HttpRequest.h"
#include "network/HttpTransfer.h"

namespace engine {

class HttpTransferWorker;

// Sends requests on a background worker and hands every answer to its request's callback on
// the main thread, in a frame step of the scheduler (Director::mainLoop). A callback runs at
// most once, and never after its request was cancelled or the client reset.
class HttpClient {
 public:
  static HttpClient* getInstance();
  // nullptr while nothing has used the client (and once it is gone at exit).
  static HttpClient* getInstanceIfAlive();
  ~HttpClient();

  // Holds `request` until its callback has run. The limits in force now apply to it.
  void send(HttpRequest* request);
  // Drops the callback of a request not yet answered and aborts its transfer.
  void cancel(HttpRequest* request);
  // Cancels every pending request and stops the worker (it starts again on the next send).
  void reset();
  // Gets ready for requests to `url` before the first send: for a web address the worker loads
  // libcurl now, so that request does not wait for it; a file:// address needs nothing.
  void prepareFor(const std::string& url);

  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const { return static_cast<int>(limits_.connectTimeoutSeconds); }
  // Every limit at once; tests use small ones. reset() keeps them.
  void setLimits(const HttpLimits& limits) { limits_ = limits; }
  const HttpLimits& getLimits() const { return limits_; }

  // Trust only the certificate authorities in this PEM file for https (empty: the system's).
  void setCertificateAuthorityFile(const std::string& path) { caFile_ = path; }
  const std::string& getCertificateAuthorityFile() const { return caFile_; }

  // Requests sent and not yet answered or cancelled.
  size_t getPendingCount() const { return pending_.size(); }

  // Blocks until an answer is waiting for the next frame, or `timeoutMs` passed; true when one
  // is, or when nothing is pending. A headless harness calls it before each frame, so that
  // network time passes between two frames instead of during a fixed number of them.
  bool waitForResponses(int timeoutMs);
  // The same for `count` answers (at most the number pending): true once that many are waiting.
  bool waitForResponses(int timeoutMs, size_t count);

  // Main thread: delivers every answer that has arrived. The client's frame step runs it; a
  // test without frames may call it directly.
  void dispatchResponses();

 private:
  HttpClient();

  HttpLimits limits_;
  std::string caFile_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, RefPtr<HttpRequest>> pending_;
  std::unique_ptr<HttpTransferWorker> worker_;
};

}  // namespace engine
