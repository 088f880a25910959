/*
 * Runs requests through ApiCenter against a local server. The requests go out on the shared client
 * that the fixture resets, so its timeout and pending count show what getData did. Callbacks
 * arrive only while the test runs frames.
 */
#include <gtest/gtest.h>

#include "HttpFixture.h"
#include "HttpTestServer.h"
#include "MasterData/ApiCenter.h"

namespace {

class ApiCenterTest : public testing_support::HttpFixture {
 protected:
  testing_support::HttpTestServer server;
};

TEST_F(ApiCenterTest, GetDataDeliversTagAndBodyWithTheGamesConnectTimeout) {
  server.setBody("/prd/version-master.json", "{}");
  // Starts from a different value, so the 20 read back below can only have been set by getData.
  client->setTimeoutForConnect(3);
  std::string tag;
  std::string body;
  int calls = 0;
  ApiCenter::getInstance()->getData(server.url("/prd/version-master.json"), engine::HttpRequest::Type::kGet, nullptr,
                                    "VersionMasterData", [&](engine::HttpClient*, engine::HttpResponse* response) {
                                      ++calls;
                                      tag = response->getHttpRequest()->getTag();
                                      body.assign(response->getResponseData()->begin(),
                                                  response->getResponseData()->end());
                                    });
  // Read before any frame runs: the timeout changes during the call itself.
  EXPECT_EQ(client->getTimeoutForConnect(), 20);
  EXPECT_TRUE(runFramesUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tag, "VersionMasterData");
  EXPECT_EQ(body, "{}");
}

TEST_F(ApiCenterTest, EmptyCallbackStillCompletesTheRequest) {
  ApiCenter::getInstance()->getData(server.url("/absent"), engine::HttpRequest::Type::kGet, nullptr, "MasterData",
                                    nullptr);
  // With no callback to observe, the pending count is the only sign of completion on the client's
  // side.
  EXPECT_EQ(client->getPendingCount(), 1u);
  EXPECT_TRUE(runFramesUntil([&] { return client->getPendingCount() == 0; }));
  EXPECT_EQ(server.requestCount("/absent"), 1);
}

}  // namespace
