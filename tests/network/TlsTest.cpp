/*
 * Each case starts its own local TLS server and fetches from it through the fixture's client. The
 * request must succeed only when the client is given the server's certificate as its authority and
 * that certificate names 127.0.0.1.
 */
#include <gtest/gtest.h>

#include "HttpFixture.h"
#include "TestSupport.h"
#include "TlsTestServer.h"

namespace {

class TlsTest : public testing_support::HttpFixture {
 protected:
  void TearDown() override {
    // Cleared before the base teardown, so the client is not left pointing at a PEM file inside
    // `dir`.
    client->setCertificateAuthorityFile("");
    HttpFixture::TearDown();
  }
  testing_support::TempWritableDir dir;
};

TEST_F(TlsTest, HttpsVerifiesTheCertificateAndTheHostName) {
  struct Case {
    const char* name;
    const char* subjectAltName;
    bool trustIt;
    bool succeeded;
  };
  const Case cases[] = {
      {"unknown authority", "IP:127.0.0.1", false, false},
      {"trusted, right address", "IP:127.0.0.1", true, true},
      {"trusted, other host name", "DNS:example.invalid", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string certificate = dir.path() + "cert.pem";
    TlsTestServer server(c.subjectAltName, certificate);
    ASSERT_TRUE(server.isRunning());
    // The server's constructor has written the file by now, so trust must be set after it and
    // before the fetch.
    client->setCertificateAuthorityFile(c.trustIt ? certificate : "");
    testing_support::HttpOutcome outcome = fetch(server.url());
    EXPECT_EQ(outcome.succeeded, c.succeeded) << outcome.error;
    if (c.succeeded) {
      EXPECT_EQ(outcome.body, "ok");
    }
  }
}

}  // namespace
