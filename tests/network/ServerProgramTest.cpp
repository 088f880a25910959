/*
 * Starts the test server as a separate program and checks its flags, fault switching, request log
 * and exit status from outside. start() spawns it and reads the port from its output, url() builds
 * addresses from that port, and the inherited client fetches from them. pid_ tracks the child: a
 * test that waits for it must set pid_ to 0, or TearDown will signal and wait again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HttpFixture.h"
#include "TestSupport.h"

// POSIX leaves this declaration to the program; it passes the test's own environment to the child.
extern char** environ;

namespace {

// The program, started with flags; its port read from the first line it prints.
class ServerProgramTest : public testing_support::HttpFixture {
 protected:
  void TearDown() override {
    // The guard also matters because kill() with pid 0 would signal the whole process group. A
    // server stopped by SIGTERM must exit normally with status 0.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    HttpFixture::TearDown();
  }

  // False means that no port was read. The child may still have been spawned, in which case pid_
  // is set and the caller has to reap it.
  bool start(std::vector<std::string> flags) {
    int out[2];
    if (::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    flags.insert(flags.begin(), TAVISU_TEST_SERVER);
    std::vector<char*> argv;
    // The pointers refer into flags, so they are taken only after the program name has been
    // inserted, and flags must stay unchanged until the spawn.
    for (std::string& flag : flags) argv.push_back(flag.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&pid_, TAVISU_TEST_SERVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
      ::close(out[0]);
      pid_ = 0;
      return false;
    }
    // The parent has closed its write end by now. If it had not, a child that exits without
    // printing would never give end of file and the read would block.
    FILE* stream = ::fdopen(out[0], "r");
    port_ = 0;
    if (std::fscanf(stream, "%d", &port_) != 1) port_ = 0;
    std::fclose(stream);
    return port_ > 0;
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  testing_support::TempWritableDir dir;
  pid_t pid_ = 0;
  int port_ = 0;
};

TEST_F(ServerProgramTest, ServesADirectoryAndSwitchesFaultsFromFlagUrlAndControlFile) {
  std::ofstream(dir.path() + "a.json") << "alpha";
  const std::string control = dir.path() + "control.txt";
  const std::string log = dir.path() + "requests.log";
  ASSERT_TRUE(start({"--root", dir.path(), "--fault", "500", "--heal-after", "2", "--control", control, "--log", log}));

  // Two failures, then healed.
  EXPECT_EQ(fetch(url("/a.json")).code, 500);
  EXPECT_EQ(fetch(url("/a.json")).code, 500);
  testing_support::HttpOutcome good = fetch(url("/a.json"));
  EXPECT_TRUE(good.succeeded);
  EXPECT_EQ(good.body, "alpha");
  EXPECT_EQ(fetch(url("/__fault/500")).code, 200);
  EXPECT_EQ(fetch(url("/a.json")).code, 500);
  EXPECT_EQ(fetch(url("/__fault/none")).code, 200);
  EXPECT_EQ(fetch(url("/a.json")).code, 200);
  // Decodes to "body=zz@/a.json": the escapes keep the fault's own "=", "@" and "/" apart from the
  // URL.
  EXPECT_EQ(fetch(url("/__fault/body%3Dzz%40%2Fa.json")).code, 200);
  EXPECT_EQ(fetch(url("/a.json")).body, "zz");
  EXPECT_EQ(fetch(url("/__fault/bogus")).code, 400);

  std::ofstream(control) << "# the game-master document fails\n404@/a.json\n";
  long code = 0;
  // The server may take a while to notice the control file, so this polls up to 50 times with 50
  // ms pauses, about 2.5 seconds plus the fetches.
  for (int i = 0; i < 50 && code != 404; ++i) {
    code = fetch(url("/a.json")).code;
    if (code != 404) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(code, 404);

  std::ifstream in(log);
  std::stringstream lines;
  lines << in.rdbuf();
  // Fault switches are logged like other requests, in order of arrival.
  EXPECT_NE(lines.str().find("/a.json\n/__fault/500\n/a.json\n/__fault/none\n/a.json\n"), std::string::npos)
      << lines.str();
}

TEST_F(ServerProgramTest, RunsACommandWithThePortAndEndsWithItsStatus) {
  const std::string seen = dir.path() + "seen.txt";
  // sh takes the first argument after the command string as $0, so the echo writes whatever the
  // server put in place of @PORT@.
  ASSERT_TRUE(start({"--root", dir.path(), "--", "/bin/sh", "-c", "echo \"$0\" > " + seen + "; exit 7", "@PORT@"}));
  int status = 0;
  ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
  // Already reaped, and its status is 7, so TearDown must not handle it again.
  pid_ = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
  std::ifstream in(seen);
  int printed = 0;
  in >> printed;
  EXPECT_EQ(printed, port_);
}

TEST_F(ServerProgramTest, BadFlagsEndWithAMessage) {
  // A missing directory, an unknown fault, an unknown flag, and "--" with no command after it.
  for (std::vector<std::string> flags :
       std::vector<std::vector<std::string>>{{"--root", "/nonexistent/dir"},
                                             {"--root", dir.path(), "--fault", "teapot"},
                                             {"--bogus", "1"},
                                             {"--root", dir.path(), "--"}}) {
    // The spawn itself succeeds; start() fails because the program ends without printing a port,
    // and its status must then be 2.
    EXPECT_FALSE(start(flags));
    int status = 0;
    ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    pid_ = 0;
  }
}

}  // namespace
