/*
 * Runs the engine's HTTP client against a local test server whose faults can be switched per test,
 * and checks results, limits, cancelling and delivery. A request travels on its own, but its
 * answer waits in the client until a director frame hands it to the callback, so the tests run
 * frames by hand through fetch, runFramesUntil or mainLoop. Each test starts from the fixture's
 * quick limits: 5000 ms for a transfer, no low-speed limit and a body cap of 1 MiB. Outcomes are
 * written through pointers, so they must outlive the delivery or the request must be dropped
 * first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "HttpFixture.h"
#include "HttpTestServer.h"
#include "TestSupport.h"

using testing_support::HttpFault;
using testing_support::HttpOutcome;
using testing_support::HttpTestServer;

namespace {

// Each test gets its own server. TearDown resets the client before the server member is destroyed.
class HttpClientTest : public testing_support::HttpFixture {
 protected:
  void SetUp() override {
    HttpFixture::SetUp();
    ASSERT_TRUE(server.isRunning());
    server.setBody("/doc.json", kBody);
  }

  static constexpr const char* kBody = "{\"version_master\": [1, 2, 3]}";
  HttpTestServer server;
};

// One row of the answer table. A code of 0 means that no status arrived, while a truncated body
// keeps its 200 and still counts as a failure.
struct AnswerCase {
  const char* name;
  const char* fault;  // in the server's text form; "" for none
  const char* path;
  bool succeeded;
  long code;
  const char* body;  // nullptr: not checked
};

TEST_F(HttpClientTest, AnswersAndFailuresAsTheServerGivesThem) {
  // A fault text may end in "@path" to hit that path alone, as the last row shows by fetching
  // another one. The row with other bytes succeeds because the client does not judge the content.
  const AnswerCase cases[] = {
      {"good", "", "/doc.json", true, 200, kBody},
      {"not found", "404", "/doc.json", false, 404, nullptr},
      {"server error", "500", "/doc.json", false, 500, nullptr},
      {"no such path", "", "/missing.json", false, 404, nullptr},
      {"refused", "refuse", "/doc.json", false, 0, nullptr},
      {"closed unanswered", "refuse@/doc.json", "/doc.json", false, 0, nullptr},
      {"truncated body", "truncate", "/doc.json", false, 200, nullptr},
      {"other bytes", "body=\x01\x02garbage", "/doc.json", true, 200, "\x01\x02garbage"},
      {"fault on another path", "500@/other.json", "/doc.json", true, 200, kBody},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearFaults();
    if (*c.fault) {
      ASSERT_TRUE(server.applyFaultText(c.fault));
    }
    HttpOutcome outcome = fetch(server.url(c.path));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.succeeded, c.succeeded) << outcome.error;
    EXPECT_EQ(outcome.code, c.code);
    // The error text must be empty exactly when the request succeeded.
    EXPECT_EQ(outcome.error.empty(), c.succeeded) << outcome.error;
    if (c.body) {
      EXPECT_EQ(outcome.body, c.body);
    }
  }
  // Listening again after the refusal ended.
  server.clearFaults();
  EXPECT_TRUE(fetch(server.url("/doc.json")).succeeded);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaders) {
  HttpOutcome outcome;
  // Too large to count on a single socket read, so the body has to be put together from several
  // pieces.
  const std::string payload(100000, 'p');
  auto* request = engine::HttpRequest::create();
  request->setUrl(server.url("/doc.json"));
  request->setRequestType(engine::HttpRequest::Type::kPost);
  request->setRequestData(payload.data(), payload.size());
  request->setHeaders({"X-Tavisu: 1"});
  request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
    ++outcome.calls;
    outcome.succeeded = response->isSucceed();
  });
  client->send(request);
  EXPECT_TRUE(runFramesUntil([&] { return outcome.calls > 0; }));
  EXPECT_TRUE(outcome.succeeded);
  const std::string received = server.lastRequest();
  // 25 is the length of the whole request line with its CRLF: 5 for "POST ", 9 for the path, 1 for
  // the space, 8 for the version and 2 for the line end.
  EXPECT_EQ(received.compare(0, 25, "POST /doc.json HTTP/1.1\r\n"), 0) << received.substr(0, 200);
  EXPECT_NE(received.find("\r\nX-Tavisu: 1\r\n"), std::string::npos);
  // The 4 skips the blank line that ends the headers. Everything after it must equal the payload,
  // so extra or missing bytes fail too.
  EXPECT_EQ(received.substr(received.find("\r\n\r\n") + 4), payload);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersHitsTheWholeTransferLimit) {
  engine::HttpLimits limits = client->getLimits();
  // The fixture switches the low-speed limit off, so this is the limit that ends the hung
  // transfer. The upper bound of 4 seconds lies below the fixture's 5000 ms, which shows that the
  // new value took effect.
  limits.transferTimeoutMs = 800;
  client->setLimits(limits);
  server.setFault(HttpFault::kHang);
  double seconds = 0;
  HttpOutcome outcome = fetch(server.url("/doc.json"), &seconds);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_GE(seconds, 0.7);
  EXPECT_LT(seconds, 4.0);
}

TEST_F(HttpClientTest, TrickledBodyIsAbortedBelowTheLowSpeedLimit) {
  server.setTrickleIntervalMs(100);  // 10 bytes a second
  // At 10 bytes a second this body would need about 410 seconds, while the three bytes of the
  // short one need about 0.3.
  server.setBody("/long.json", std::string(4096, 'x'));
  server.setBody("/short.json", "abc");
  server.setFault(HttpFault::kTrickle);
  engine::HttpLimits limits = client->getLimits();
  limits.transferTimeoutMs = 30000;  // far away: only the low-speed abort can end it early

  // Without a low-speed limit a slow but short answer still arrives whole.
  client->setLimits(limits);
  EXPECT_EQ(fetch(server.url("/short.json")).body, "abc");

  // 10 bytes a second stays far below 1000, so the abort is due after about one second, well
  // before the 30 second transfer limit.
  limits.lowSpeedBytesPerSecond = 1000;
  limits.lowSpeedSeconds = 1;
  client->setLimits(limits);
  double seconds = 0;
  HttpOutcome outcome = fetch(server.url("/long.json"), &seconds);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_LT(seconds, 5.0);
}

TEST_F(HttpClientTest, BodyCapHoldsOverHttpAndFiles) {
  testing_support::TempWritableDir dir;
  const std::string body(1000, 'b');
  server.setBody("/cap.bin", body);
  const std::string file = dir.path() + "cap.bin";
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before it is fetched.
  std::ofstream(file, std::ios::binary) << body;
  struct Case {
    size_t cap;
    bool succeeded;
  };
  server.setBody("/unsized.bin", body);
  server.setFault("/unsized.bin", HttpFault::kNoLength);  // only the running count can stop it
  // Covers a body with a declared length, one without, and a file, all under the same cap.
  for (const std::string& url : {server.url("/cap.bin"), server.url("/unsized.bin"), "file://" + file}) {
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
    for (const Case& c : {Case{1000, true}, Case{999, false}}) {
      SCOPED_TRACE(url + " cap " + std::to_string(c.cap));
      engine::HttpLimits limits = client->getLimits();
      limits.maxBodyBytes = c.cap;
      client->setLimits(limits);
      HttpOutcome outcome = fetch(url);
      EXPECT_EQ(outcome.succeeded, c.succeeded) << outcome.error;
      if (c.succeeded) {
        EXPECT_EQ(outcome.body, body);
      } else {
        EXPECT_NE(outcome.error.find("larger than 999 bytes"), std::string::npos) << outcome.error;
      }
    }
  }
}

TEST_F(HttpClientTest, FileUrlsGoThroughTheSamePath) {
  testing_support::TempWritableDir dir;
  std::ofstream(dir.path() + "version-master.json", std::ios::binary) << kBody;
  HttpOutcome good = fetch("file://" + dir.path() + "version-master.json");
  EXPECT_TRUE(good.succeeded) << good.error;
  EXPECT_EQ(good.body, kBody);
  HttpOutcome missing = fetch("file://" + dir.path() + "absent.json");
  EXPECT_FALSE(missing.succeeded);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(HttpClientTest, UnsupportedSchemeFailsWithoutATransfer) {
  // fetch itself expects a callback, so even a scheme that is refused must be reported through
  // one.
  HttpOutcome outcome = fetch("gopher://127.0.0.1/x");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_FALSE(outcome.error.empty());
}

TEST_F(HttpClientTest, CallbackRunsOnTheMainThreadOnlyWhileFramesRun) {
  HttpOutcome outcome;
  send(server.url("/doc.json"), &outcome);
  // The answer arrives meanwhile but waits for a frame; a stopped frame loop holds it too.
  ASSERT_TRUE(client->waitForResponses(5000));
  // With the animation stopped, the mainLoop call delivers nothing, and the request counts as
  // pending until its callback has run.
  director->stopAnimation();
  director->mainLoop(1.f / 60);
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_EQ(client->getPendingCount(), 1u);

  director->startAnimation();
  EXPECT_TRUE(runFramesUntil([&] { return outcome.calls > 0; }));
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_EQ(client->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, WaitingForResponsesLetsTheNextFrameDeliver) {
  EXPECT_TRUE(client->waitForResponses(0));  // nothing pending
  HttpOutcome good;
  send(server.url("/doc.json"), &good);
  EXPECT_TRUE(client->waitForResponses(5000));
  // One frame is enough, because the wait has already seen the answer arrive.
  director->mainLoop(1.f / 60);
  EXPECT_EQ(good.calls, 1);

  server.setFault(HttpFault::kHang);
  HttpOutcome hung;
  send(server.url("/doc.json"), &hung);
  // 200 ms is far shorter than the transfer limit, so the wait gives up while the request is still
  // pending. The fixture's reset drops it later, before another frame could write to the local
  // outcome.
  EXPECT_FALSE(client->waitForResponses(200));
  director->mainLoop(1.f / 60);
  EXPECT_EQ(hung.calls, 0);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  enum class Way { kCancelInFlight, kCancelAfterArrival, kReset };
  for (Way way : {Way::kCancelInFlight, Way::kCancelAfterArrival, Way::kReset}) {
    SCOPED_TRACE(static_cast<int>(way));
    server.clearFaults();
    // Without this the wait for the request to reach the server would be satisfied by an earlier
    // round.
    server.clearRequestLog();
    // Only this round needs the server to hold its answer; otherwise the request could finish
    // before the cancel.
    if (way == Way::kCancelInFlight) server.setFault(HttpFault::kHang);
    HttpOutcome outcome;
    engine::HttpRequest* request = send(server.url("/doc.json"), &outcome);
    while (server.requestCount("/doc.json") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (way == Way::kCancelAfterArrival) {
      ASSERT_TRUE(client->waitForResponses(5000));
    }
    if (way == Way::kReset) {
      client->reset();
    } else {
      client->cancel(request);
    }
    EXPECT_EQ(client->getPendingCount(), 0u);
    // Half a second of frames gives a stray callback the chance to show itself.
    runFramesFor(0.5);
    EXPECT_EQ(outcome.calls, 0);
  }
  // The client still works after a reset.
  server.clearFaults();
  EXPECT_TRUE(fetch(server.url("/doc.json")).succeeded);
}

TEST_F(HttpClientTest, ResetFromACallbackDropsAnswersAlreadyWaiting) {
  server.setBody("/b.json", "b");
  int calls = 0;
  for (const char* path : {"/doc.json", "/b.json"}) {
    auto* request = engine::HttpRequest::create();
    request->setUrl(server.url(path));
    request->setResponseCallback([&calls](engine::HttpClient* c, engine::HttpResponse*) {
      // The reset happens while the client is delivering, so the delivery must cope with its
      // waiting answers vanishing.
      ++calls;
      c->reset();
    });
    client->send(request);
  }
  // Both answers wait for the same frame; whichever callback runs first drops the other.
  ASSERT_TRUE(client->waitForResponses(5000, 2));
  runFramesFor(0.3);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachAnsweredOnce) {
  constexpr int kCount = 40;
  server.setFault("/slow.json", HttpFault::kHang);
  HttpOutcome slow;
  send(server.url("/slow.json"), &slow);
  // Sized up front because each request keeps a pointer to its element; growing the vector later
  // would leave those pointers dangling.
  std::vector<HttpOutcome> outcomes(kCount);
  for (int i = 0; i < kCount; ++i) {
    server.setBody("/doc" + std::to_string(i), "body " + std::to_string(i));
    send(server.url("/doc" + std::to_string(i)), &outcomes[i], "tag" + std::to_string(i));
  }
  // A hung transfer holds up no other.
  EXPECT_TRUE(runFramesUntil([&] { return client->getPendingCount() == 1; }));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(outcomes[i].calls, 1) << i;
    EXPECT_TRUE(outcomes[i].succeeded) << i;
    EXPECT_EQ(outcomes[i].body, "body " + std::to_string(i));
    EXPECT_EQ(outcomes[i].tag, "tag" + std::to_string(i));
  }
  EXPECT_EQ(slow.calls, 0);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
  server.setBody("/second.json", "second");
  HttpOutcome second;
  bool firstDone = false;
  auto* request = engine::HttpRequest::create();
  request->setUrl(server.url("/doc.json"));
  request->setResponseCallback([&](engine::HttpClient* c, engine::HttpResponse* response) {
    firstDone = response->isSucceed();
    send(server.url("/second.json"), &second);
  });
  client->send(request);
  // Waits for the second answer, since that request is only sent from the first one's callback.
  EXPECT_TRUE(runFramesUntil([&] { return second.calls > 0; }));
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(second.body, "second");
}

}  // namespace
