#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "host/DesktopHost.h"
#include "host/HeadlessPresenter.h"
#include "host/ProcessLauncher.h"

namespace native_test {

// Records what would have been started instead of starting it.
class RecordingLauncher : public ProcessLauncher {
 public:
  bool spawn(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return true;
  }
  bool isAvailable(const std::string& program) const override { return available; }

  std::vector<std::vector<std::string>> started;
  bool available = true;
};

// A desktop host installed in the host-method table over a headless presenter, in a fresh
// writable directory, with the clock pinned. The game's side is reached through the bridges.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Rebuilds the host with other options (the start-up report is then pending again).
  void restartHost(DesktopHost::Options options);
  void pump(float dt = 1.f / 60) { host->pump(dt); }
  std::string readWritable(const std::string& name) const;

  testing_support::TempWritableDir dir;
  testing_support::LogCapture log;
  HeadlessPresenter presenter;
  RecordingLauncher launcher;
  std::unique_ptr<DesktopHost> host;
  std::vector<int> videoCodes;  // what the game's video callback received
};

}  // namespace native_test
