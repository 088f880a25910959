#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "network/HttpTransferWorker.h"

namespace {

constexpr const char* kMissingCurl = "libcurl-tavisu-missing.so.4";

engine::HttpTransferJob job(uint64_t id) {
  engine::HttpTransferJob job;
  job.id = id;
  job.url = "http://127.0.0.1:1/doc.json";
  return job;
}

size_t linesWith(const testing_support::LogCapture& log, const std::string& fragment) {
  size_t count = 0;
  for (const std::string& line : log.lines()) count += line.find(fragment) != std::string::npos;
  return count;
}

// Without libcurl the worker still answers every job, with the reason, and says so once.
TEST(HttpTransferWorkerTest, WithoutLibcurlEveryJobFailsWithTheReason) {
  testing_support::LogCapture log;
  engine::HttpTransferWorker worker{std::string(kMissingCurl)};
  for (int round = 0; round < 2; ++round) {  // stop() and a new start keep the one loading
    SCOPED_TRACE(round);
    if (round == 0) worker.prepare();  // the loading may also come before any job
    worker.submit(job(1));
    worker.submit(job(2));
    worker.cancel(2);
    worker.submit(job(3));
    ASSERT_TRUE(worker.waitForResult(5000, 2));
    std::vector<engine::HttpTransferResult> results = worker.takeResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].id, 1u);
    EXPECT_EQ(results[1].id, 3u);  // the cancelled job gives no answer
    for (const engine::HttpTransferResult& result : results) {
      EXPECT_FALSE(result.succeeded);
      EXPECT_EQ(result.statusCode, 0);
      EXPECT_NE(result.error.find(kMissingCurl), std::string::npos) << result.error;
    }
    worker.stop();
  }
  EXPECT_EQ(linesWith(log, "HttpClient: without " + std::string(kMissingCurl)), 1u);
}

}  // namespace
