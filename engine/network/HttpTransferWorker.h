#pragma once
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "network/HttpTransfer.h"

namespace engine {

// One background thread that runs every transfer at once on a libcurl multi handle. Jobs go in
// and results come out as plain values; the thread never touches an engine object.
class HttpTransferWorker {
 public:
  HttpTransferWorker() = default;
  ~HttpTransferWorker();  // stop()
  HttpTransferWorker(const HttpTransferWorker&) = delete;
  HttpTransferWorker& operator=(const HttpTransferWorker&) = delete;

  // Starts the thread on first use.
  void submit(HttpTransferJob job);
  // The transfer is aborted (or never started) and gives no result.
  void cancel(uint64_t id);
  // Aborts everything, drops results not yet taken and joins the thread. submit() starts it again.
  void stop();

  std::vector<HttpTransferResult> takeResults();
  // Blocks until `count` results are waiting to be taken or `timeoutMs` passed; true when they are.
  bool waitForResult(int timeoutMs, size_t count = 1);

 private:
  struct Transfers;
  void start();
  void run();
  // Under mutex_: moves new jobs and cancellations to the worker's own lists.
  bool takeWork(std::vector<HttpTransferJob>* jobs, std::set<uint64_t>* cancels);
  void pushResult(HttpTransferResult result);

  std::mutex mutex_;
  std::condition_variable resultArrived_;
  std::vector<HttpTransferJob> incoming_;
  std::set<uint64_t> cancels_;
  std::vector<HttpTransferResult> results_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*, created before the thread and cleaned up after it
  std::thread thread_;
};

}  // namespace engine
