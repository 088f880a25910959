#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "CommandLine.h"

class DesktopHost;
class ExerciseInvariants;
class EnginePresenter;
class Harness;
class KeyboardRouter;
class ProcessLauncher;
class ScriptRunner;
class TouchRecorder;
namespace engine {
class Window;
}

// The desktop host: sets up files and the backend, launches the game, then runs the window
// loop, a script, or a short headless look.
class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();
  // The process exit code.
  int run(const CommandLine& options);
  Harness& harness() { return *harness_; }
  ScriptRunner& scriptRunner() { return *runner_; }
  // Tools add their own script steps here; called once the runner exists, before the launch.
  void setStepRegistrar(std::function<void(ScriptRunner&, Harness&)> registrar) {
    stepRegistrar_ = std::move(registrar);
  }

 private:
  bool setUpFiles(const CommandLine& options);
  bool setUpBackend(const CommandLine& options);
  void setUpHost(const CommandLine& options);
  void registerToolScenes();
  // Launches the game; again after the shell's restart request, in the same process.
  void launchGame();
  void restartGame();
  void openPendingStage();
  bool setUpStageFile(const CommandLine& options);
  void reloadChangedStageFile();
  bool setUpRecorder(const CommandLine& options);
  void recordHandOver();
  int runWindowLoop();
  int runHeadlessLook();

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<Harness> harness_;
  std::unique_ptr<ScriptRunner> runner_;
  // Destroyed in reverse: the host goes before what it draws with and launches through.
  std::unique_ptr<EnginePresenter> presenter_;
  std::unique_ptr<ProcessLauncher> launcher_;
  std::unique_ptr<DesktopHost> host_;
  // Keys and the wheel: after the host, whose dialogs it answers.
  std::unique_ptr<KeyboardRouter> keys_;
  std::unique_ptr<ExerciseInvariants> invariants_;
  std::unique_ptr<std::ofstream> recordFile_;
  std::unique_ptr<TouchRecorder> recorder_;
  std::function<void(ScriptRunner&, Harness&)> stepRegistrar_;
  bool recordedTitle_ = false;
  std::string fileHost_;
  // The game asked the shell to restart it; done between two frames.
  bool restartPending_ = false;
  // --stage N: opened once the loading scene has handed over to the title.
  int pendingStage_ = 0;
  // --stage-file: the stage that shows it, and the file's time when it was last opened.
  int fileStage_ = 0;
  std::filesystem::file_time_type stageFileTime_{};
  int framesSinceFileCheck_ = 0;
};
