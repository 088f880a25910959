/*
 * Tests the worker that carries out transfer jobs, and the local file reader, without the HTTP
 * client on top. The worker is given a library name that cannot be loaded, which makes network
 * jobs fail in a predictable way and shows that file jobs do not depend on the library. Jobs go in
 * through submit, and results are collected with waitForResult followed by takeResults, matched by
 * id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "network/HttpTransferWorker.h"
#include "network/LocalFileTransfer.h"

namespace {

// Appears in both the job error and the log line, so the tests can search for it in either.
constexpr const char* kMissingCurl = "libcurl-tavisu-missing.so.4";

// The address is only a placeholder: network jobs fail for want of the library, and the file tests
// replace the URL.
engine::HttpTransferJob job(uint64_t id) {
  engine::HttpTransferJob job;
  job.id = id;
  job.url = "http://127.0.0.1:1/doc.json";
  return job;
}

// Counts matching lines, not matches: a line that holds the fragment twice adds 1.
size_t linesWith(const testing_support::LogCapture& log, const std::string& fragment) {
  size_t count = 0;
  for (const std::string& line : log.lines()) count += line.find(fragment) != std::string::npos;
  return count;
}

// Without libcurl the worker still answers every job, with the reason, and says so once.
TEST(HttpTransferWorkerTest, WithoutLibcurlEveryJobFailsWithTheReason) {
  testing_support::LogCapture log;
  // The braces matter: with parentheses this line would declare a function instead of an object.
  engine::HttpTransferWorker worker{std::string(kMissingCurl)};
  for (int round = 0; round < 2; ++round) {  // stop() and a new start keep the one loading
    SCOPED_TRACE(round);
    if (round == 0) worker.prepare();  // the loading may also come before any job
    worker.submit(job(1));
    worker.submit(job(2));
    worker.cancel(2);
    worker.submit(job(3));
    // Waits for two results, not three, because job 2 is cancelled.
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
  // One line for both rounds and all jobs: the failed loading is reported a single time per
  // worker, even across stop().
  EXPECT_EQ(linesWith(log, "HttpClient: without " + std::string(kMissingCurl)), 1u);
}

// file:// jobs are answered from the disk by the worker itself: they work without libcurl, and a
// worker that only reads files never loads it.
TEST(HttpTransferWorkerTest, FileJobsNeedNoLibcurl) {
  testing_support::TempWritableDir dir;
  std::ofstream(dir.path() + "doc.json", std::ios::binary) << "{}";
  testing_support::LogCapture log;
  engine::HttpTransferWorker worker{std::string(kMissingCurl)};
  engine::HttpTransferJob file = job(1);
  file.url = "file://" + dir.path() + "doc.json";
  worker.submit(file);
  ASSERT_TRUE(worker.waitForResult(5000));
  std::vector<engine::HttpTransferResult> results = worker.takeResults();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].succeeded) << results[0].error;
  EXPECT_EQ(std::string(results[0].body.begin(), results[0].body.end()), "{}");
  worker.stop();
  EXPECT_EQ(linesWith(log, kMissingCurl), 0u);  // never tried
}

TEST(LocalFileTransferTest, FileUrlsNameLocalPathsAsLibcurlReadsThem) {
  struct Case {
    const char* url;
    const char* path;  // "" when refused
  };
  // Escapes are decoded, so %20 gives a space and %2B a plus, and the query and fragment are cut
  // off. Refused are a foreign host, a cut or non-hex escape, an encoded zero byte, a missing path
  // and another scheme.
  for (const Case& c :
       {Case{"file:///srv/host/prd/a.json", "/srv/host/prd/a.json"}, Case{"FILE://localhost/srv/a.json", "/srv/a.json"},
        Case{"file:///srv/with%20space/a%2Bb.json", "/srv/with space/a+b.json"},
        Case{"file:///srv/a.json?v=2#top", "/srv/a.json"}, Case{"file://elsewhere/srv/a.json", ""},
        Case{"file:///srv/bad%2", ""}, Case{"file:///srv/bad%zz", ""}, Case{"file:///srv/a%00b", ""},
        Case{"file://", ""}, Case{"http://localhost/srv/a.json", ""}}) {
    EXPECT_EQ(engine::LocalFileTransfer::pathOf(c.url), c.path) << c.url;
  }
}

TEST(LocalFileTransferTest, WhatCannotBeReadFailsWithTheReason) {
  testing_support::TempWritableDir dir;
  engine::HttpTransferJob request = job(7);
  // A missing file, a directory and a foreign host. run() returns its result directly, with no
  // worker involved, and must carry the job's id even on failure.
  for (const std::string& url :
       {"file://" + dir.path() + "absent.json", "file://" + dir.path(), std::string("file://elsewhere/x")}) {
    request.url = url;
    const engine::HttpTransferResult result = engine::LocalFileTransfer::run(request);
    EXPECT_FALSE(result.succeeded) << url;
    EXPECT_EQ(result.id, 7u);
    EXPECT_FALSE(result.error.empty()) << url;
    EXPECT_TRUE(result.body.empty()) << url;
  }
}

}  // namespace
