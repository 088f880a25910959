#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// What the server does instead of answering normally.
enum class HttpFault {
  kNone,
  kRefuse,       // every path: stop listening, so connections are refused; one path: close unanswered
  kNotFound,     // status 404
  kServerError,  // status 500
  kHang,         // read the request, then never answer
  kTrickle,      // the real answer, one byte per trickle interval
  kTruncate,     // Content-Length larger than the body sent, then close
  kReplaceBody,  // status 200 with the given bytes instead of the real body
  kNoLength,     // the real body without Content-Length, ended by closing the connection
};

// A real HTTP/1.1 server on 127.0.0.1 (an ephemeral port unless told), each connection on its
// own thread, one request per connection. It serves files under a directory and bodies
// registered in memory, logs every request path, and switches faults per path or for every
// path while it runs. The destructor stops it, waking hung and trickling connections.
class HttpTestServer {
 public:
  // `root` may be empty: then only registered bodies are served.
  explicit HttpTestServer(std::string root = "", int port = 0);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // False (and logged) when the port could not be bound.
  bool isRunning() const { return port_ != 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path (path begins with "/").
  std::string url(const std::string& path) const;

  // A body served at `path` (wins over a file of that name).
  void setBody(const std::string& path, const std::string& body);

  // Takes effect for the next request; a global kRefuse has taken effect when this returns.
  void setFault(HttpFault fault, const std::string& replacement = "");
  void setFault(const std::string& path, HttpFault fault, const std::string& replacement = "");
  void clearFaults();
  // Applies one fault in the server's text form:
  //   none | refuse | 404 | 500 | hang | trickle | truncate | nolength | body=BYTES   [@/path]
  // e.g. "500", "hang@/prd/game-master.json.encrypted", "body=garbage@/prd/version-master.json".
  // "none" without a path clears every fault. False (with *error) for an unknown form.
  bool applyFaultText(const std::string& text, std::string* error = nullptr);
  // GET /__fault/TEXT (TEXT percent-encoded) applies TEXT and answers 200, under any fault
  // but a global refusal. Off unless enabled.
  void enableControlPaths(bool on) { controlPaths_ = on; }

  // Time between two bytes of a trickled answer.
  void setTrickleIntervalMs(int ms) { trickleIntervalMs_ = ms; }

  // Every request target in arrival order (control paths included).
  std::vector<std::string> requestedPaths() const;
  int requestCount(const std::string& path) const;
  void clearRequestLog();
  // The latest request as received: its head, the blank line and its body (the first MiB).
  std::string lastRequest() const;
  // Called on the connection's thread for every request path, after it is logged.
  void setRequestObserver(std::function<void(const std::string&)> observer);

 private:
  struct Fault {
    HttpFault kind = HttpFault::kNone;
    std::string replacement;
  };
  struct Request {
    std::string method;
    std::string target;
    std::string path;  // target without its query
  };
  struct Connection {
    int fd = -1;
    std::thread thread;
    std::atomic<bool> done{false};
  };

  bool openListener();
  void closeListener();
  void acceptLoop();
  void reapConnections(bool all);
  void serve(int fd);
  void answer(int fd, const Request& request);
  bool answerControl(int fd, const Request& request);
  Fault faultFor(const std::string& path) const;
  bool lookupBody(const std::string& path, std::string* body) const;
  // kUndeclared: no Content-Length header.
  static constexpr size_t kUndeclared = static_cast<size_t>(-1);
  void sendResponse(int fd, int status, const std::string& body, size_t declaredLength);
  void trickle(int fd, const std::string& head, const std::string& body);
  void waitUntilPeerGoneOrStop(int fd);
  bool sleepUnlessStopping(int ms);
  bool globalRefusal() const;

  std::string root_;
  int port_ = 0;
  int listenFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> controlPaths_{false};
  std::atomic<int> trickleIntervalMs_{200};

  mutable std::mutex mutex_;
  std::condition_variable listenerChanged_;
  bool listening_ = false;
  Fault globalFault_;
  std::map<std::string, Fault> pathFaults_;
  std::map<std::string, std::string> bodies_;
  std::vector<std::string> log_;
  std::string lastRequest_;
  std::function<void(const std::string&)> observer_;

  std::mutex connectionsMutex_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::thread acceptThread_;
};

}  // namespace testing_support
