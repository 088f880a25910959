#pragma once
#include <atomic>
#include <string>
#include <thread>

// An https server on 127.0.0.1 with a fresh self-signed certificate for `subjectAltName`
// ("IP:127.0.0.1", "DNS:example.invalid"). It answers "ok" to every request whose TLS handshake
// completed. The certificate is written as PEM, so a client can be told to trust it.
class TlsTestServer {
 public:
  TlsTestServer(const std::string& subjectAltName, const std::string& certificateFile);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  bool isRunning() const { return port_ != 0; }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
  int completedHandshakes() const { return handshakes_; }

 private:
  bool makeContext(const std::string& subjectAltName, const std::string& certificateFile);
  void acceptLoop();
  void serve(int fd);

  void* context_ = nullptr;  // SSL_CTX*
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> handshakes_{0};
  std::thread thread_;
};
