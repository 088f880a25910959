#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "SceneTest.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

namespace testing_support {

// What one request's callback saw.
struct HttpOutcome {
  int calls = 0;
  bool succeeded = false;
  long code = -1;
  std::string body;
  std::string error;
  std::string tag;
  std::thread::id thread;
};

// A running scene plus a clean HTTP client with quick limits; frames are run by hand.
class HttpFixture : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    client = engine::HttpClient::getInstance();
    client->reset();
    savedLimits_ = client->getLimits();
    engine::HttpLimits quick;
    quick.connectTimeoutSeconds = 2;
    quick.transferTimeoutMs = 5000;
    quick.lowSpeedBytesPerSecond = 0;
    quick.lowSpeedSeconds = 0;
    quick.maxBodyBytes = 1 << 20;
    client->setLimits(quick);
  }
  void TearDown() override {
    client->reset();
    client->setLimits(savedLimits_);
    SceneTest::TearDown();
  }

  // A request whose callback records into `outcome` (which must outlive the delivery).
  engine::HttpRequest* send(const std::string& url, HttpOutcome* outcome, const std::string& tag = "") {
    auto* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback([outcome](engine::HttpClient*, engine::HttpResponse* response) {
      ++outcome->calls;
      outcome->succeeded = response->isSucceed();
      outcome->code = response->getResponseCode();
      outcome->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
      outcome->error = response->getErrorBuffer();
      outcome->tag = response->getHttpRequest()->getTag();
      outcome->thread = std::this_thread::get_id();
    });
    client->send(request);
    return request;
  }

  // Runs frames until `done` holds or `seconds` have passed; true when it held.
  bool runFramesUntil(const std::function<bool()>& done, double seconds = 8) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      director->mainLoop(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void runFramesFor(double seconds) {
    runFramesUntil([] { return false; }, seconds);
  }

  // Sends, runs frames until the callback ran, and returns what it saw.
  HttpOutcome fetch(const std::string& url, double* seconds = nullptr) {
    HttpOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    send(url, &outcome);
    EXPECT_TRUE(runFramesUntil([&] { return outcome.calls > 0; })) << url;
    if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
  }

  engine::HttpClient* client = nullptr;

 private:
  engine::HttpLimits savedLimits_;
};

}  // namespace testing_support
