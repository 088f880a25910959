// tavisu_test_server: the test HTTP server as a program, for end-to-end runs of the game binary.
//
//   tavisu_test_server --root DIR [--port N] [--fault FAULT]... [--heal-after N] [--control FILE]
//                      [--log FILE] [--trickle-ms N] [-- COMMAND ARG...]
//
// Prints the port on stdout (one line), then serves until SIGINT or SIGTERM, or, given a command,
// runs it (every "@PORT@" in its words replaced by the port) and exits with its status when it
// ends. Faults switch at run time through GET /__fault/FAULT or by rewriting the control file (one
// FAULT a line; the file's lines replace every fault whenever it changes); --heal-after N clears
// every fault once N requests have been answered. --log appends every request path, a line each.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestServer.h"

namespace {

extern "C" char** environ;

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

struct Options {
  std::string root;
  int port = 0;
  std::vector<std::string> faults;
  std::string controlFile;
  std::string logFile;
  int trickleMs = 200;
  int healAfter = -1;
  std::vector<std::string> command;
};

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "tavisu_test_server: %s\nusage: tavisu_test_server --root DIR [--port N] [--fault FAULT]... "
               "[--heal-after N] [--control FILE] [--log FILE] [--trickle-ms N] [-- COMMAND ARG...]\n",
               problem.c_str());
  return 2;
}

bool parseNumber(const std::string& text, int low, int high, int* out) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

// Empty on success, else what is wrong.
std::string parseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--") {
      options->command.assign(argv + i + 1, argv + argc);
      if (options->command.empty()) return "no command after --";
      break;
    }
    if (i + 1 >= argc) return "missing value after " + flag;
    const std::string value = argv[++i];
    if (flag == "--root") {
      options->root = value;
    } else if (flag == "--port") {
      if (!parseNumber(value, 0, 65535, &options->port)) return "bad port " + value;
    } else if (flag == "--fault") {
      options->faults.push_back(value);
    } else if (flag == "--control") {
      options->controlFile = value;
    } else if (flag == "--log") {
      options->logFile = value;
    } else if (flag == "--heal-after") {
      if (!parseNumber(value, 0, 1000000, &options->healAfter)) return "bad request count " + value;
    } else if (flag == "--trickle-ms") {
      if (!parseNumber(value, 1, 60000, &options->trickleMs)) return "bad trickle interval " + value;
    } else {
      return "unknown flag " + flag;
    }
  }
  struct stat info {};
  if (options->root.empty() || ::stat(options->root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return "--root must name a directory";
  }
  return "";
}

// Applies the control file when its content changed since the last look.
class ControlFile {
 public:
  explicit ControlFile(std::string path) : path_(std::move(path)) {}

  void poll(testing_support::HttpTestServer& server) {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || content == last_) return;
    last_ = content;
    server.clearFaults();
    size_t start = 0;
    while (start < content.size()) {
      size_t end = content.find('\n', start);
      if (end == std::string::npos) end = content.size();
      std::string line = content.substr(start, end - start);
      start = end + 1;
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      std::string error;
      if (!server.applyFaultText(line, &error)) std::fprintf(stderr, "tavisu_test_server: %s\n", error.c_str());
    }
  }

 private:
  std::string path_;
  std::string last_;
};

// Logs request paths to a file and heals the server after a number of answered requests.
class RequestWatcher {
 public:
  explicit RequestWatcher(int healAfter) : healAfter_(healAfter) {}
  void watch(testing_support::HttpTestServer* server) { server_ = server; }
  bool openLog(const std::string& path) {
    log_.open(path, std::ios::app);
    return static_cast<bool>(log_);
  }

  // Runs before the request is answered, so request N + 1 is the first one served healed.
  void onRequest(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (log_.is_open()) log_ << path << '\n' << std::flush;
    if (path.compare(0, 9, "/__fault/") == 0) return;
    if (++seen_ == healAfter_ + 1) server_->clearFaults();
  }

 private:
  testing_support::HttpTestServer* server_ = nullptr;
  const int healAfter_;
  int seen_ = 0;
  std::mutex mutex_;
  std::ofstream log_;
};

// The command with "@PORT@" replaced, started with the server's standard streams; 0 on failure.
pid_t startCommand(std::vector<std::string> words, int port) {
  std::vector<char*> argv;
  for (std::string& word : words) {
    for (size_t at; (at = word.find("@PORT@")) != std::string::npos;) word.replace(at, 6, std::to_string(port));
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

int exitStatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string problem = parseOptions(argc, argv, &options);
  if (!problem.empty()) return usage(problem);

  // Declared first: connection threads may still call it while the server stops.
  RequestWatcher watcher(options.healAfter);
  if (!options.logFile.empty() && !watcher.openLog(options.logFile)) return usage("cannot open " + options.logFile);
  testing_support::HttpTestServer server(options.root, options.port);
  if (!server.isRunning()) return usage("cannot listen");
  watcher.watch(&server);
  server.enableControlPaths(true);
  server.setTrickleIntervalMs(options.trickleMs);
  for (const std::string& fault : options.faults) {
    std::string error;
    if (!server.applyFaultText(fault, &error)) return usage(error);
  }
  server.setRequestObserver([&watcher](const std::string& path) { watcher.onRequest(path); });

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("%d\n", server.port());
  std::fflush(stdout);

  pid_t child = 0;
  if (!options.command.empty()) {
    child = startCommand(options.command, server.port());
    if (child == 0) return usage("cannot run " + options.command[0]);
  }
  ControlFile control(options.controlFile);
  int status = 0;
  while (!stopRequested) {
    control.poll(server);
    if (child && ::waitpid(child, &status, WNOHANG) == child) {
      return exitStatusOf(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(child ? 10 : 100));
  }
  if (child) {
    ::kill(child, SIGTERM);
    ::waitpid(child, &status, 0);
  }
  return 0;
}
