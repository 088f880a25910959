#include "network/HttpClient.h"

#include <algorithm>

#include "NetworkSettings.h"
#include "base/Log.h"
#include "network/HttpResponse.h"
#include "network/HttpTransferWorker.h"
#include "network/LocalFileTransfer.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace engine {
namespace {
bool& alive() {
  static bool value = false;
  return value;
}

const char* methodName(HttpRequest::Type type) { return type == HttpRequest::Type::kPost ? "POST" : "GET"; }
}  // namespace

HttpLimits HttpLimits::defaults() {
  HttpLimits limits;
  limits.connectTimeoutSeconds = TAVISU_HTTP_CONNECT_TIMEOUT_SECONDS;
  limits.transferTimeoutMs = TAVISU_HTTP_TRANSFER_TIMEOUT_SECONDS * 1000;
  limits.lowSpeedBytesPerSecond = TAVISU_HTTP_LOW_SPEED_BYTES;
  limits.lowSpeedSeconds = TAVISU_HTTP_LOW_SPEED_SECONDS;
  limits.maxBodyBytes = static_cast<size_t>(TAVISU_HTTP_MAX_BODY_BYTES);
  return limits;
}

HttpClient* HttpClient::getInstance() {
  static HttpClient instance;
  return &instance;
}

HttpClient* HttpClient::getInstanceIfAlive() { return alive() ? getInstance() : nullptr; }

HttpClient::HttpClient() : limits_(HttpLimits::defaults()), worker_(std::make_unique<HttpTransferWorker>()) {
  // The director is built first, so it outlives this client at exit. Answers are delivered in
  // a frame step of our own, so an answer waiting before a frame is always delivered in it.
  Director::getInstance()->getScheduler()->scheduleUpdate(
      this, Scheduler::kPrioritySystem, [this](float) { dispatchResponses(); }, false);
  alive() = true;
}

HttpClient::~HttpClient() {
  alive() = false;
  if (Director* director = Director::getInstanceIfAlive()) director->getScheduler()->unscheduleUpdate(this);
  worker_->stop();
  pending_.clear();
}

void HttpClient::setTimeoutForConnect(int seconds) {
  if (seconds <= 0) {
    log("HttpClient: connection time-out %d s refused, keeping %ld s", seconds, limits_.connectTimeoutSeconds);
    return;
  }
  limits_.connectTimeoutSeconds = seconds;
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  HttpTransferJob job;
  job.id = nextId_++;
  job.url = request->getUrl();
  job.post = request->getRequestType() == HttpRequest::Type::kPost;
  job.postBody = request->getRequestData();
  job.headers = request->getHeaders();
  job.limits = limits_;
  job.caFile = caFile_;
  pending_.emplace(job.id, RefPtr<HttpRequest>(request));
  worker_->submit(std::move(job));
}

void HttpClient::cancel(HttpRequest* request) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->second.get() != request) continue;
    worker_->cancel(it->first);
    pending_.erase(it);
    return;
  }
}

void HttpClient::reset() {
  worker_->stop();
  // Released after the map is empty, so a destructor that sends or cancels sees a clean client.
  std::map<uint64_t, RefPtr<HttpRequest>> dropped;
  dropped.swap(pending_);
}

void HttpClient::prepareFor(const std::string& url) {
  if (!LocalFileTransfer::handles(url)) worker_->prepare();
}

bool HttpClient::waitForResponses(int timeoutMs) { return waitForResponses(timeoutMs, 1); }

bool HttpClient::waitForResponses(int timeoutMs, size_t count) {
  return pending_.empty() || worker_->waitForResult(timeoutMs, std::min(count, pending_.size()));
}

void HttpClient::dispatchResponses() {
  for (HttpTransferResult& result : worker_->takeResults()) {
    // Looked up one by one: a callback may cancel, reset or send meanwhile.
    auto it = pending_.find(result.id);
    if (it == pending_.end()) continue;  // cancelled
    RefPtr<HttpRequest> request = it->second;
    pending_.erase(it);
    if (!result.succeeded) {
      log("HttpClient: %s %s failed: %s", methodName(request->getRequestType()), request->getUrl().c_str(),
          result.error.c_str());
    }
    auto* response = new HttpResponse(request.get(), std::move(result));
    if (request->getResponseCallback()) request->getResponseCallback()(this, response);
    response->release();
  }
}

}  // namespace engine
