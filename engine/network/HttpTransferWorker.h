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

// One background thread that runs every transfer at once: file:// jobs it answers from the disk
// itself (LocalFileTransfer), web jobs on a libcurl multi handle. Jobs go in and results come
// out as plain values; the thread never touches an engine object. The thread loads libcurl
// itself, at its first web job or when prepared, so no other thread waits for it, and a game
// that only reads files never loads it. Without libcurl every web job fails with the reason as
// its error (logged once); file jobs still work.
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
  // Starts the thread and loads libcurl without a job, so the first web job does not wait for it.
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
  bool webWanted();
  // Loads libcurl (once) and sets up its transfers; false without libcurl.
  bool startWeb(std::unique_ptr<Transfers>& web);
  void stopWeb(std::unique_ptr<Transfers>& web);
  // Runs the web transfers, reports the finished ones and waits a little for more to do.
  void transferAWhile(Transfers& web);
  // Without web transfers: sleeps until there is something to do.
  void waitForWork();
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
  std::condition_variable workArrived_;  // for the thread while it has no web transfers
  std::vector<HttpTransferJob> incoming_;
  std::set<uint64_t> cancels_;
  std::vector<HttpTransferResult> results_;
  bool stopping_ = false;
  bool webWanted_ = false;  // prepare() asked for libcurl ahead of a web job
  void* multi_ = nullptr;   // CURLM*, the thread's while it transfers; under mutex_
  std::thread thread_;
};

}  // namespace engine
