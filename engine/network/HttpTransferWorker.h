#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "network/HttpTransfer.h"

namespace engine {

class CurlLibrary;

// One background thread that runs every transfer at once on a libcurl multi handle. Jobs go in
// and results come out as plain values; the thread never touches an engine object.
// The thread loads libcurl itself before its first transfer, so no other thread waits for it.
// Without libcurl every job fails with the reason as its error (logged once).
class HttpTransferWorker {
 public:
  HttpTransferWorker();
  // Loads libcurl from `curlSoname` instead of the usual one; tests name a missing library.
  explicit HttpTransferWorker(std::string curlSoname);
  ~HttpTransferWorker();  // stop()
  HttpTransferWorker(const HttpTransferWorker&) = delete;
  HttpTransferWorker& operator=(const HttpTransferWorker&) = delete;

  // Starts the thread on first use.
  void submit(HttpTransferJob job);
  // Starts the thread without a job: libcurl is loaded by the time the first one comes.
  void prepare();
  // The transfer is aborted (or never started) and gives no result.
  void cancel(uint64_t id);
  // Aborts everything, drops results not yet taken and joins the thread. submit() starts it again.
  void stop();

  std::vector<HttpTransferResult> takeResults();
  // Blocks until `count` results are waiting to be taken or `timeoutMs` passed; true when they are.
  bool waitForResult(int timeoutMs, size_t count = 1);

 private:
  struct Transfers;
  void run();
  void transferUntilStopped();
  // Without libcurl: answers each job with `error` until stopped.
  void failUntilStopped(const std::string& error);
  // Under mutex_: starts the thread unless it runs.
  void startLocked();
  // Under mutex_: gets the thread to look at its work.
  void wakeLocked();
  // Under mutex_: moves new jobs and cancellations to the worker's own lists.
  bool takeWork(std::vector<HttpTransferJob>* jobs, std::set<uint64_t>* cancels);
  void pushResult(HttpTransferResult result);

  const std::string curlSoname_;
  std::unique_ptr<const CurlLibrary> curl_;  // set by the thread on its first run and kept
  std::mutex mutex_;
  std::condition_variable resultArrived_;
  std::condition_variable workArrived_;  // for a thread that cannot load libcurl
  std::vector<HttpTransferJob> incoming_;
  std::set<uint64_t> cancels_;
  std::vector<HttpTransferResult> results_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*, the thread's while it transfers; under mutex_
  std::thread thread_;
};

}  // namespace engine
