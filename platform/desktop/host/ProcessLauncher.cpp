/*
 * Starts programs without waiting for them and remembers their process ids until reap() finds that
 * they have ended. spawn() and isAvailable() both answer false while launching is off, so callers
 * that ask first take their fallback path. reap() has to be called now and then, or ended children
 * stay behind as zombies.
 */
#include "host/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

extern char** environ;

namespace {
std::string describe(const std::vector<std::string>& argv) {
  std::string text;
  for (const auto& arg : argv) text += (text.empty() ? "" : " ") + arg;
  return text;
}
}  // namespace

bool ProcessLauncher::spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  if (!enabled_) {
    engine::log("host: not started (external programs are off): %s", describe(argv).c_str());
    return false;
  }
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the call; the list must end with a null
  // pointer.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted.
  int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    engine::log("host: cannot start %s: %s", argv[0].c_str(), std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  return true;
}

bool ProcessLauncher::isAvailable(const std::string& program) const {
  if (!enabled_ || program.empty() || program.find('/') != std::string::npos) return false;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

void ProcessLauncher::reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   // WNOHANG gives 0 for a child still running, which stays
                                   // listed. ECHILD means there is no such child left to wait for,
                                   // so its id is dropped too.
                                   int status = 0;
                                   pid_t done = ::waitpid(pid, &status, WNOHANG);
                                   return done == pid || (done < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}
