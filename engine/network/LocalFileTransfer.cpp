#include "network/LocalFileTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <strings.h>

#include "base/Log.h"

namespace engine {
namespace {
constexpr const char kScheme[] = "file://";
constexpr size_t kSchemeLength = sizeof kScheme - 1;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool percentDecode(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
    if (low < 0 || (high == 0 && low == 0)) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

HttpTransferResult failure(uint64_t id, std::string error) {
  HttpTransferResult result;
  result.id = id;
  result.error = std::move(error);
  return result;
}

// The whole file into `body` unless it is larger than `cap`; "" or why not.
std::string readCapped(const std::string& path, size_t cap, std::vector<char>& body) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return formatString("cannot read %s: %s", path.c_str(), std::strerror(errno));
  std::string error;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = formatString("cannot read %s: not a file", path.c_str());
  } else if (static_cast<unsigned long long>(info.st_size) > cap) {
    error = formatString("body larger than %zu bytes", cap);
  } else {
    body.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < body.size()) {
      const ssize_t n = ::read(fd, body.data() + done, body.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = formatString("cannot read %s: %s", path.c_str(), n < 0 ? std::strerror(errno) : "it got shorter");
        break;
      }
      done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  if (!error.empty()) body.clear();
  return error;
}
}  // namespace

bool LocalFileTransfer::handles(const std::string& url) {
  return url.size() >= kSchemeLength && strncasecmp(url.c_str(), kScheme, kSchemeLength) == 0;
}

std::string LocalFileTransfer::pathOf(const std::string& url) {
  if (!handles(url)) return "";
  const size_t slash = url.find('/', kSchemeLength);
  if (slash == std::string::npos) return "";
  const std::string host = url.substr(kSchemeLength, slash - kSchemeLength);
  if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0) return "";
  const size_t end = url.find_first_of("?#", slash);
  std::string path;
  if (!percentDecode(url.substr(slash, end == std::string::npos ? std::string::npos : end - slash), path)) return "";
  return path;
}

HttpTransferResult LocalFileTransfer::run(const HttpTransferJob& job) {
  const std::string path = pathOf(job.url);
  if (path.empty()) return failure(job.id, "not a local file address: " + job.url);
  HttpTransferResult result;
  result.id = job.id;
  result.error = readCapped(path, job.limits.maxBodyBytes, result.body);
  result.succeeded = result.error.empty();
  return result;
}

}  // namespace engine
