#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// Starts helper programs (xdg-open, notify-send) from an argument vector, never through a
// shell, and reaps them. Tests replace it to see what would have run; headless runs switch it
// off so that nothing leaves the process.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts argv[0] found on PATH; false (logged) when it could not be started or when
  // launching is off.
  virtual bool spawn(const std::vector<std::string>& argv);
  // Whether `program` is an executable on PATH (false while launching is off).
  virtual bool isAvailable(const std::string& program) const;
  // Collects the children that have ended.
  void reap();

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
  std::vector<pid_t> children_;
};
