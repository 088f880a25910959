/*
 * Builds one request per call, hands it to the shared HTTP client and then gives up its own
 * reference.
 */
#include "MasterData/ApiCenter.h"

#include "network/HttpClient.h"

ApiCenter* ApiCenter::getInstance() {
  static ApiCenter instance;
  return &instance;
}

void ApiCenter::getData(const std::string& url, engine::HttpRequest::Type requestType, engine::Ref* /*target*/,
                        const std::string& tag, const engine::HttpRequest::ResponseCallback& callback) {
  auto* request = new engine::HttpRequest();
  request->setUrl(url);
  request->setRequestType(requestType);
  request->setTag(tag);
  if (callback) {
    request->setResponseCallback(callback);
  } else {
    request->setResponseCallback([](engine::HttpClient*, engine::HttpResponse*) {});
  }
  engine::HttpClient* client = engine::HttpClient::getInstance();
  // Set on the shared client and not on this request, so it must come before send to apply here.
  client->setTimeoutForConnect(kConnectTimeoutSeconds);
  client->send(request);
  request->release();  // the client holds it until the answer is delivered
}
