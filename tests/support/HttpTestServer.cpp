/*
 * Answers HTTP requests over loopback sockets and misbehaves on demand. One accept thread owns the
 * listener, opening or closing it to follow the global fault, and starts a thread per connection,
 * which reads a request, logs it, calls the observer and picks an answer from the control paths,
 * the faults, the registered bodies or the files. Faults, bodies, the log and the listening flag
 * are shared under mutex_, while the connection list has its own lock. Socket waits are cut into
 * short polls so that the stopping flag is noticed soon.
 */
#include "HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace testing_support {
namespace {

// Once this much has arrived without a blank line, reading stops and the connection ends
// unanswered.
constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr size_t kMaxRequestBody = 1 << 20;
// Bounds how long a poll or sleep goes on before its loop looks at the stopping flag or, in the
// accept loop, at the global fault again.
constexpr int kPollMs = 10;

const char* reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has gone
// away into a false return instead of a SIGPIPE that would end the test process.
bool sendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

// Malformed escapes are copied through unchanged. In "a%2Fb" the escape at index 1 becomes "/",
// and i moves to its last digit so that the loop goes on at "b".
std::string percentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Value of a header (name matched without case) in the head's lines, or "".
std::string headerValue(const std::string& head, const std::string& name) {
  std::istringstream lines(head);
  std::string line;
  while (std::getline(lines, line)) {
    // The colon has to follow the name directly, so a longer header that merely starts with the
    // name doesn't match.
    if (line.size() <= name.size() || line[name.size()] != ':') continue;
    if (strncasecmp(line.c_str(), name.c_str(), name.size()) != 0) continue;
    std::string value = line.substr(name.size() + 1);
    while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    return value;
  }
  return "";
}

bool readFile(const std::string& path, std::string* body) {
  struct stat info {};
  // A directory can exist at the path too; refusing anything but a regular file makes it a 404
  // instead of an empty 200.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  *body = content.str();
  return true;
}

}  // namespace

// The listener is bound before the thread starts, so port() and url() are usable as soon as the
// constructor returns.
HttpTestServer::HttpTestServer(std::string root, int port) : root_(std::move(root)), port_(port) {
  if (!openListener()) {
    engine::log("HttpTestServer: cannot listen on 127.0.0.1:%d: %s", port, std::strerror(errno));
    port_ = 0;
    return;
  }
  acceptThread_ = std::thread(&HttpTestServer::acceptLoop, this);
}

// The accept thread is joined first: after that nobody adds connections or touches the listening
// descriptor, so both can be torn down here.
HttpTestServer::~HttpTestServer() {
  stopping_ = true;
  if (acceptThread_.joinable()) acceptThread_.join();
  reapConnections(true);
  closeListener();
}

std::string HttpTestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// With port_ at 0 the kernel picks a free port, which getsockname reads back. Runs on the
// constructing thread first and later only on the accept thread.
bool HttpTestServer::openListener() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // close() may overwrite errno, which the constructor still needs for its log line.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  if (port_ == 0) port_ = ntohs(address.sin_port);  // reopened listeners keep the port
  listenFd_ = fd;
  std::lock_guard<std::mutex> lock(mutex_);
  listening_ = true;
  listenerChanged_.notify_all();
  return true;
}

void HttpTestServer::closeListener() {
  // The descriptor is closed before the flag changes, so a setFault woken by the notification
  // finds connections already refused.
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  std::lock_guard<std::mutex> lock(mutex_);
  listening_ = false;
  listenerChanged_.notify_all();
}

bool HttpTestServer::globalRefusal() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return globalFault_.kind == HttpFault::kRefuse;
}

void HttpTestServer::acceptLoop() {
  while (!stopping_) {
    const bool refuse = globalRefusal();
    if (refuse && listenFd_ >= 0) closeListener();
    if (!refuse && listenFd_ < 0) openListener();  // the same port again
    if (listenFd_ < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
      continue;
    }
    pollfd ready{listenFd_, POLLIN, 0};
    if (::poll(&ready, 1, kPollMs) > 0 && (ready.revents & POLLIN)) {
      int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        // Held on the heap because the thread keeps a raw pointer to it, which must stay valid
        // while the vector grows or erases entries.
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection* raw = connection.get();
        connection->thread = std::thread([this, raw] {
          serve(raw->fd);
          // Set last, so a reaper that sees it can join almost without waiting.
          raw->done = true;
        });
        std::lock_guard<std::mutex> lock(connectionsMutex_);
        connections_.push_back(std::move(connection));
      }
    }
    reapConnections(false);
  }
}

// With `all` false only finished threads are joined, so the accept loop isn't held up by a hung
// connection; with `all` true the rest are woken first. The lock is held during the joins, so
// serve() must not take connectionsMutex_.
void HttpTestServer::reapConnections(bool all) {
  std::lock_guard<std::mutex> lock(connectionsMutex_);
  for (auto it = connections_.begin(); it != connections_.end();) {
    Connection& connection = **it;
    if (!all && !connection.done) {
      ++it;
      continue;
    }
    // Wakes a connection blocked on the peer; the descriptor stays ours until it is closed here.
    if (!connection.done) ::shutdown(connection.fd, SHUT_RDWR);
    connection.thread.join();
    ::close(connection.fd);
    it = connections_.erase(it);
  }
}

bool HttpTestServer::sleepUnlessStopping(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    // A 200 ms wait goes in 10 ms slices so that stopping cuts it short; the min keeps a 3 ms wait
    // from becoming 10.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kPollMs)));
  }
  return !stopping_;
}

void HttpTestServer::waitUntilPeerGoneOrStop(int fd) {
  char buffer[512];
  while (!stopping_) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, kPollMs) <= 0) continue;
    // Whatever the client still sends is dropped; 0 means it closed its side, a negative value
    // that the connection failed.
    if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
  }
}

void HttpTestServer::serve(int fd) {
  std::string data;
  char buffer[4096];
  size_t headEnd = std::string::npos;
  while (!stopping_ && headEnd == std::string::npos && data.size() < kMaxHeadBytes) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, kPollMs) <= 0) continue;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    data.append(buffer, static_cast<size_t>(got));
    headEnd = data.find("\r\n\r\n");
  }
  if (headEnd == std::string::npos) return;
  // Keeps the line break of the last header but not the blank line, which is put back when
  // lastRequest_ is assembled.
  const std::string head = data.substr(0, headEnd + 2);
  std::istringstream requestLine(head.substr(0, head.find("\r\n")));
  Request request;
  requestLine >> request.method >> request.target;
  // Without a "?" find gives npos and substr keeps the whole target; "/a?b=1" becomes "/a".
  request.path = request.target.substr(0, request.target.find('?'));
  // The request body (a POST) is read and ignored, so closing never resets unread data.
  size_t bodyLength = std::strtoul(headerValue(head, "Content-Length").c_str(), nullptr, 10);
  // The bytes received with the head may already hold part of the body, or all of it.
  std::string body = data.substr(headEnd + 4);
  while (!stopping_ && body.size() < std::min(bodyLength, kMaxRequestBody)) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, kPollMs) <= 0) continue;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    body.append(buffer, static_cast<size_t>(got));
  }

  // Copied under the lock but called after it is released, so the observer can itself call methods
  // that take mutex_, such as setFault. It runs before the fault is looked up, so a fault it sets
  // applies to this very request.
  std::function<void(const std::string&)> observer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(request.target);
    lastRequest_ = head + "\r\n" + body;
    observer = observer_;
  }
  if (observer) observer(request.target);
  answer(fd, request);
  ::shutdown(fd, SHUT_WR);
  // The client has now seen the end of the answer; reading on until it closes keeps late bytes
  // from turning the close into a reset.
  waitUntilPeerGoneOrStop(fd);
}

void HttpTestServer::answer(int fd, const Request& request) {
  // Control requests come before the fault lookup, so a server set to hang or fail can still be
  // switched back.
  if (answerControl(fd, request)) return;
  const Fault fault = faultFor(request.path);
  switch (fault.kind) {
    case HttpFault::kRefuse:
      return;  // closed with no answer at all
    case HttpFault::kNotFound:
      sendResponse(fd, 404, "not found\n", 10);
      return;
    case HttpFault::kServerError:
      sendResponse(fd, 500, "server error\n", 13);
      return;
    case HttpFault::kHang:
      waitUntilPeerGoneOrStop(fd);
      return;
    case HttpFault::kReplaceBody:
      sendResponse(fd, 200, fault.replacement, fault.replacement.size());
      return;
    // kNone and the three faults that reshape a real body go on to the lookup; the ones handled
    // above apply even to paths with no body.
    default:
      break;
  }
  std::string body;
  if (!lookupBody(request.path, &body)) {
    sendResponse(fd, 404, "not found\n", 10);
    return;
  }
  if (fault.kind == HttpFault::kTrickle) {
    trickle(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n",
            body);
  } else if (fault.kind == HttpFault::kTruncate) {
    // A 20-byte body is announced as 120, so the client sees the stream end 100 bytes early.
    sendResponse(fd, 200, body, body.size() + 100);
  } else if (fault.kind == HttpFault::kNoLength) {
    sendResponse(fd, 200, body, kUndeclared);
  } else {
    sendResponse(fd, 200, body, body.size());
  }
}

bool HttpTestServer::answerControl(int fd, const Request& request) {
  static const std::string kPrefix = "/__fault/";
  if (!controlPaths_ || request.path.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  std::string error;
  if (applyFaultText(percentDecode(request.path.substr(kPrefix.size())), &error)) {
    sendResponse(fd, 200, "ok\n", 3);
  } else {
    sendResponse(fd, 400, error + "\n", error.size() + 1);
  }
  return true;
}

// The declared length is independent of the body so that truncated and undeclared answers can
// share this code.
void HttpTestServer::sendResponse(int fd, int status, const std::string& body, size_t declaredLength) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                     "\r\nContent-Type: application/octet-stream\r\n";
  if (declaredLength != kUndeclared) head += "Content-Length: " + std::to_string(declaredLength) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (sendAll(fd, head.data(), head.size())) sendAll(fd, body.data(), body.size());
}

void HttpTestServer::trickle(int fd, const std::string& head, const std::string& body) {
  if (!sendAll(fd, head.data(), head.size())) return;
  for (char byte : body) {
    if (!sleepUnlessStopping(trickleIntervalMs_) || !sendAll(fd, &byte, 1)) return;
  }
}

HttpTestServer::Fault HttpTestServer::faultFor(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = pathFaults_.find(path);
  // A path's own entry wins over the global fault, even when its kind is kNone, which exempts that
  // path.
  return it != pathFaults_.end() ? it->second : globalFault_;
}

bool HttpTestServer::lookupBody(const std::string& path, std::string* body) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = bodies_.find(path);
    if (it != bodies_.end()) {
      *body = it->second;
      return true;
    }
  }
  // Files only below the root: no parent steps, no NUL.
  if (root_.empty() || path.empty() || path[0] != '/' || path.find("..") != std::string::npos ||
      path.find('\0') != std::string::npos) {
    return false;
  }
  return readFile(root_ + path, body);
}

void HttpTestServer::setBody(const std::string& path, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[path] = body;
}

void HttpTestServer::setFault(HttpFault fault, const std::string& replacement) {
  // Needs a unique_lock because the wait has to release mutex_ for the accept thread to read the
  // fault and report the listener's new state. After two seconds it returns regardless.
  std::unique_lock<std::mutex> lock(mutex_);
  globalFault_ = Fault{fault, replacement};
  // The accept thread opens or closes the listener; wait so the caller sees the change.
  const bool wantListening = fault != HttpFault::kRefuse;
  listenerChanged_.wait_for(lock, std::chrono::seconds(2), [&] { return listening_ == wantListening; });
}

void HttpTestServer::setFault(const std::string& path, HttpFault fault, const std::string& replacement) {
  std::lock_guard<std::mutex> lock(mutex_);
  pathFaults_[path] = Fault{fault, replacement};
}

void HttpTestServer::clearFaults() {
  {
    // The scope ends before setFault, which locks the same non-recursive mutex and would otherwise
    // deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    pathFaults_.clear();
  }
  setFault(HttpFault::kNone);
}

bool HttpTestServer::applyFaultText(const std::string& text, std::string* error) {
  static const std::map<std::string, HttpFault> kKinds = {
      {"none", HttpFault::kNone},         {"refuse", HttpFault::kRefuse},     {"404", HttpFault::kNotFound},
      {"500", HttpFault::kServerError},   {"hang", HttpFault::kHang},         {"trickle", HttpFault::kTrickle},
      {"truncate", HttpFault::kTruncate}, {"nolength", HttpFault::kNoLength},
  };
  std::string kindText = text;
  std::string path;
  // The last "@/" splits off the path, so a replacement body may contain one: "body=a@/b@/c" gives
  // the bytes "a@/b" for "/c". The slash stays with the path.
  const size_t at = text.rfind("@/");
  if (at != std::string::npos) {
    kindText = text.substr(0, at);
    path = text.substr(at + 1);
  }
  HttpFault kind;
  std::string replacement;
  if (kindText.compare(0, 5, "body=") == 0) {
    kind = HttpFault::kReplaceBody;
    replacement = kindText.substr(5);
  } else if (kKinds.count(kindText)) {
    kind = kKinds.at(kindText);
  } else {
    if (error) *error = "unknown fault '" + kindText + "'";
    return false;
  }
  if (path.empty()) {
    if (kind == HttpFault::kNone) {
      clearFaults();
    } else {
      setFault(kind, replacement);
    }
  } else if (kind == HttpFault::kNone) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Erasing, unlike storing kNone, lets the global fault apply to this path again.
    pathFaults_.erase(path);
  } else {
    setFault(path, kind, replacement);
  }
  return true;
}

std::vector<std::string> HttpTestServer::requestedPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

int HttpTestServer::requestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  // Queries are cut off before comparing, so "/a" and "/a?x=1" both count for "/a"; a path passed
  // with a query matches nothing.
  for (const std::string& target : log_) count += target.substr(0, target.find('?')) == path ? 1 : 0;
  return count;
}

std::string HttpTestServer::lastRequest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastRequest_;
}

void HttpTestServer::clearRequestLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
}

void HttpTestServer::setRequestObserver(std::function<void(const std::string&)> observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  observer_ = std::move(observer);
}

}  // namespace testing_support
