#include "network/HttpTransferWorker.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "base/Log.h"
#include "network/CurlLibrary.h"
#include "network/LocalFileTransfer.h"

namespace engine {
namespace {

// One easy handle and what it has received so far.
struct Transfer {
  explicit Transfer(const CurlLibrary& curl) : curl(curl) {}
  const CurlLibrary& curl;
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<char> postBody;
  std::vector<char> body;
  size_t maxBody = 0;
  bool overCap = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl.easy_cleanup(easy);
    if (headers) curl.slist_free_all(headers);
  }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // The body never exceeds maxBody, so the subtraction cannot wrap, whereas adding the sizes could
  // overflow. With a cap of 100 and 90 bytes held, 10 more are accepted and 11 abort.
  if (bytes > transfer->maxBody - transfer->body.size()) {
    transfer->overCap = true;
    return 0;  // aborts the transfer
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

void configure(Transfer& t, const HttpTransferJob& job) {
  CURL* easy = t.easy;
  const auto setopt = t.curl.easy_setopt;
  const HttpLimits& limits = job.limits;
  setopt(easy, CURLOPT_URL, job.url.c_str());
  setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may move between web hosts but never onto the local disk.
  setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  setopt(easy, CURLOPT_MAXREDIRS, 5L);
  setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) setopt(easy, CURLOPT_CAINFO, job.caFile.c_str());
  setopt(easy, CURLOPT_NOSIGNAL, 1L);
  setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  setopt(easy, CURLOPT_TIMEOUT_MS, limits.transferTimeoutMs);
  setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  setopt(easy, CURLOPT_WRITEDATA, &t);
  setopt(easy, CURLOPT_ERRORBUFFER, t.error);
  for (const std::string& header : job.headers) t.headers = t.curl.slist_append(t.headers, header.c_str());
  if (t.headers) setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  if (job.post) {
    t.postBody = job.postBody;
    setopt(easy, CURLOPT_POST, 1L);
    setopt(easy, CURLOPT_POSTFIELDS, t.postBody.data());
    setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
  }
}

std::string describe(const Transfer& t, CURLcode code) {
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    return formatString("body larger than %zu bytes", t.maxBody);
  }
  std::string text = t.curl.easy_strerror(code);
  if (t.error[0]) text += std::string(": ") + t.error;
  return text;
}

HttpTransferResult finish(Transfer& t, CURLcode code) {
  HttpTransferResult result;
  result.id = t.id;
  t.curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
  if (code != CURLE_OK) {
    result.error = describe(t, code);
  } else if (result.statusCode >= 400) {
    result.error = formatString("HTTP status %ld", result.statusCode);
  }
  result.succeeded = result.error.empty();
  result.body = std::move(t.body);
  return result;
}

}  // namespace

// The worker thread's transfers, keyed by their easy handles.
struct HttpTransferWorker::Transfers {
  Transfers(const CurlLibrary& curl, CURLM* multi) : curl(curl), multi(multi) {}
  ~Transfers() {
    for (auto& entry : byHandle) curl.multi_remove_handle(multi, entry.first);
  }

  // False (with the result to report) when the transfer cannot even be set up.
  bool add(const HttpTransferJob& job, HttpTransferResult* failure) {
    auto transfer = std::make_unique<Transfer>(curl);
    transfer->id = job.id;
    transfer->maxBody = job.limits.maxBodyBytes;
    transfer->easy = curl.easy_init();
    if (!transfer->easy) {
      failure->id = job.id;
      failure->error = "out of transfer handles";
      return false;
    }
    configure(*transfer, job);
    CURLMcode code = curl.multi_add_handle(multi, transfer->easy);
    if (code != CURLM_OK) {
      failure->id = job.id;
      failure->error = curl.multi_strerror(code);
      return false;
    }
    CURL* easy = transfer->easy;
    byHandle[easy] = std::move(transfer);
    return true;
  }

  void remove(CURL* easy) {
    curl.multi_remove_handle(multi, easy);
    byHandle.erase(easy);
  }

  // An id that has already finished matches nothing and is ignored.
  void cancel(uint64_t id) {
    for (auto it = byHandle.begin(); it != byHandle.end(); ++it) {
      if (it->second->id == id) {
        remove(it->first);
        return;
      }
    }
  }

  const CurlLibrary& curl;
  CURLM* multi;
  std::map<CURL*, std::unique_ptr<Transfer>> byHandle;
};

HttpTransferWorker::HttpTransferWorker() : HttpTransferWorker(CurlLibrary::kSoname) {}

HttpTransferWorker::HttpTransferWorker(std::string curlSoname) : curlSoname_(std::move(curlSoname)) {}

HttpTransferWorker::~HttpTransferWorker() { stop(); }

void HttpTransferWorker::wakeLocked() {
  workArrived_.notify_one();
  if (multi_) curl_->multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransferWorker::submit(HttpTransferJob job) {
  std::lock_guard<std::mutex> lock(mutex_);
  incoming_.push_back(std::move(job));
  startLocked();
  wakeLocked();
}

void HttpTransferWorker::prepare() {
  std::lock_guard<std::mutex> lock(mutex_);
  webWanted_ = true;
  startLocked();
  wakeLocked();
}

void HttpTransferWorker::startLocked() {
  if (!thread_.joinable()) thread_ = std::thread(&HttpTransferWorker::run, this);
}

void HttpTransferWorker::cancel(uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!thread_.joinable()) return;
  // An answer that arrived but was not taken yet is dropped as well.
  results_.erase(std::remove_if(results_.begin(), results_.end(),
                                [id](const HttpTransferResult& result) { return result.id == id; }),
                 results_.end());
  cancels_.insert(id);
  wakeLocked();
}

void HttpTransferWorker::stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      wakeLocked();
    }
    thread_.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
  incoming_.clear();
  cancels_.clear();
  results_.clear();
}

std::vector<HttpTransferResult> HttpTransferWorker::takeResults() {
  std::vector<HttpTransferResult> results;
  std::lock_guard<std::mutex> lock(mutex_);
  results.swap(results_);
  return results;
}

bool HttpTransferWorker::takeWork(std::vector<HttpTransferJob>* jobs, std::set<uint64_t>* cancels) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return false;
  jobs->swap(incoming_);
  cancels->swap(cancels_);
  return true;
}

bool HttpTransferWorker::waitForResult(int timeoutMs, size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  return resultArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this, count] { return results_.size() >= count; });
}

void HttpTransferWorker::pushResult(HttpTransferResult result) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(std::move(result));
  }
  resultArrived_.notify_all();
}

void HttpTransferWorker::run() {
  std::unique_ptr<Transfers> web;  // libcurl's transfers, set up when the first web job comes
  std::vector<HttpTransferJob> jobs;
  std::set<uint64_t> cancels;
  while (takeWork(&jobs, &cancels)) {
    if (webWanted()) startWeb(web);
    for (const HttpTransferJob& job : jobs) {
      if (LocalFileTransfer::handles(job.url)) {
        if (!cancels.count(job.id)) pushResult(LocalFileTransfer::run(job));
        continue;
      }
      HttpTransferResult failure;
      failure.id = job.id;
      if (!startWeb(web)) {
        failure.error = curl_->isLoaded() ? "out of transfer handles" : curl_->getError();
        if (!cancels.count(job.id)) pushResult(std::move(failure));
      } else if (!web->add(job, &failure)) {
        pushResult(std::move(failure));
      }
    }
    // A cancellation always follows its job's submission, so jobs go in first.
    if (web) {
      for (uint64_t id : cancels) web->cancel(id);
    }
    jobs.clear();
    cancels.clear();
    if (web) {
      transferAWhile(*web);
    } else {
      waitForWork();
    }
  }
  stopWeb(web);
}

bool HttpTransferWorker::webWanted() {
  std::lock_guard<std::mutex> lock(mutex_);
  return webWanted_;
}

bool HttpTransferWorker::startWeb(std::unique_ptr<Transfers>& web) {
  if (web) return true;
  if (!curl_) {
    auto curl = std::make_unique<const CurlLibrary>(curlSoname_.c_str());
    if (!curl->isLoaded()) log("HttpClient: without %s every web request fails", curlSoname_.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    curl_ = std::move(curl);
  }
  if (!curl_->isLoaded()) return false;
  CURLM* multi = curl_->multi_init();
  if (!multi) return false;
  web = std::make_unique<Transfers>(*curl_, multi);
  std::lock_guard<std::mutex> lock(mutex_);
  multi_ = multi;
  return true;
}

void HttpTransferWorker::stopWeb(std::unique_ptr<Transfers>& web) {
  if (!web) return;
  CURLM* multi = web->multi;
  web.reset();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    multi_ = nullptr;
  }
  curl_->multi_cleanup(multi);
}

namespace {
constexpr int kBusyPollMs = 2;
constexpr int kIdlePollMs = 1000;
}  // namespace

void HttpTransferWorker::transferAWhile(Transfers& web) {
  const CurlLibrary& curl = web.curl;
  int running = 0;
  curl.multi_perform(web.multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(web.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    auto it = web.byHandle.find(easy);
    if (it == web.byHandle.end()) continue;
    HttpTransferResult result = finish(*it->second, message->data.result);
    web.remove(easy);
    pushResult(std::move(result));
  }
  // While transfers run the worker comes back within a few milliseconds; idle, it sleeps until a
  // submission wakes it.
  curl.multi_poll(web.multi, nullptr, 0, running > 0 ? kBusyPollMs : kIdlePollMs, nullptr);
}

void HttpTransferWorker::waitForWork() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A prepare() that came while the thread slept still loads libcurl at once.
  workArrived_.wait(lock,
                    [this] { return stopping_ || !incoming_.empty() || !cancels_.empty() || (webWanted_ && !curl_); });
}

}  // namespace engine
