/*
 * Runs the game as a desktop program, in a window or headless. run() sets up files, the render
 * backend, the harness with its script runner, and the host shell, then launches the game and
 * hands control to a script, a short headless look or the window loop. Work that must wait for the
 * right moment, such as a restart, opening a stage or reloading a map, is kept in members like
 * restartPending_ and pendingStage_ and done by a pump the harness runs with its frames. All three
 * ways of running end in the same shutdown, which saves before the scene is torn down.
 */
#include "DesktopApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "App/GameApp.h"
#include "App/SceneTable.h"
#include "BuildSettings.h"
#include "Database/CodecStart.h"
#include "Manager/GameManager.h"
#include "Game/GameScene.h"
#include "audio/AudioEngine.h"
#include "Harness.h"
#include "ResourceLocator.h"
#include "ExerciseInvariants.h"
#include "ExerciseScriptSteps.h"
#include "KeyScriptSteps.h"
#include "ProgressScriptSteps.h"
#include "SolutionScriptSteps.h"
#include "KeyboardRouter.h"
#include "WindowStateStore.h"
#include "host/DesktopHost.h"
#include "host/EnginePresenter.h"
#include "host/HostScriptSteps.h"
#include "host/ProcessLauncher.h"
#include "LayoutScriptSteps.h"
#include "ScriptRunner.h"
#include "TerminationSignal.h"
#include "TouchRecorder.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "input/TouchInput.h"
#include "platform/Window.h"
#include "render/NullRenderBackend.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/SceneRegistry.h"
#include "scene/Scene.h"
#include "layout/LayoutReader.h"
#include "layout/ActionTimeline.h"
#include "ui/TextInputFocus.h"

using engine::Director;

DesktopApp::DesktopApp() = default;
DesktopApp::~DesktopApp() = default;

bool DesktopApp::setUpFiles(const CommandLine& options) {
  const std::string resources = ResourceLocator().resourcesDir(options.resourcesDir);
  if (resources.empty() || !std::filesystem::is_directory(resources)) {
    std::fprintf(stderr, "tavisu: resource directory not found: %s\n",
                 resources.empty() ? "none beside the binary (pass --resources DIR)" : resources.c_str());
    return false;
  }
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // Absolute paths keep pointing at the same directories even if the working directory changes
  // later.
  files.setSearchPaths({std::filesystem::absolute(resources).string()});
  if (!options.dataDir.empty()) files.setWritablePath(std::filesystem::absolute(options.dataDir).string());
  if (!files.createDirectory(files.getWritablePath())) {
    // The game still runs on defaults; nothing can be saved.
    engine::log("tavisu: writable directory %s cannot be created; progress will not be saved",
                files.getWritablePath().c_str());
  }
  return true;
}

bool DesktopApp::setUpBackend(const CommandLine& options) {
  Director* director = Director::getInstance();
  if (options.headless) {
    // Headless runs make no sound; they record what was played, for scripts to check.
    engine::AudioEngine::getInstance().useRecordingBackend();
    // Nobody sees a headless frame: only the screenshots are rasterized.
    director->setRasterizesOnlyCaptures(true);
    auto backend = engine::SdlRenderBackend::createOffscreen(options.windowWidth, options.windowHeight);
    if (backend) {
      director->setRenderBackend(std::move(backend));
    } else {
      // A missing offscreen renderer does not end a headless run: scripts can still drive the
      // game, on a backend that only knows the window size.
      engine::log("tavisu: offscreen rendering unavailable; running without drawing");
      director->setRenderBackend(
          std::make_unique<engine::NullRenderBackend>(engine::Size(options.windowWidth, options.windowHeight)));
    }
    return true;
  }
  window_ = engine::Window::open("tavisu", options.windowWidth, options.windowHeight);
  if (!window_) return false;
  WindowStateStore().restore(*window_);
  auto backend = engine::SdlRenderBackend::createForWindow(window_->getNativeHandle());
  if (!backend) return false;
  director->setRenderBackend(std::move(backend));
  return true;
}

int DesktopApp::run(const CommandLine& options) {
  TerminationSignal::install();
  // The codec's crypto library starts on a thread of its own while the shell sets itself up;
  // the launch's first database open would otherwise wait for it.
  std::thread codecStart(CodecStart::run);
  // Joins the thread on the early returns below; destroying a std::thread that is still joinable
  // would terminate the process. On the normal path codecStart is already joined, hence the
  // joinable() test.
  struct Join {
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } joinCodecStart{codecStart};
  if (!setUpFiles(options)) return 2;
  if (!setUpBackend(options)) {
    std::fprintf(stderr, "tavisu: cannot open a window (no display?); try --headless\n");
    return 2;
  }
  // The harness and runner come before setUpHost(), which registers pumps and script steps on
  // them.
  harness_ = std::make_unique<Harness>();
  runner_ = std::make_unique<ScriptRunner>(*harness_);
  if (stepRegistrar_) stepRegistrar_(*runner_, *harness_);
  setUpHost(options);
  registerToolScenes();
  fileHost_ = options.fileHost;
  // The --file-host option wins, then the URL built into the program, and only when both are empty
  // the default looked up beside the binary. With a built-in URL and no option, fileHost_ stays
  // empty.
  if (fileHost_.empty() && std::string(build_settings::kFileHostUrl).empty()) {
    fileHost_ = ResourceLocator().defaultFileHostUrl();
  }
  if (fileHost_.empty() && std::string(build_settings::kFileHostUrl).empty()) {
    engine::log("tavisu: no file host found beside the binary; pass --file-host URL");
  }
  // Set before setUpStageFile(), which reads it to decide which stage number the map file is
  // played as.
  pendingStage_ = options.stage;
  if (!setUpRecorder(options) || !setUpStageFile(options)) return 2;
  GameApp::prepareFirstScreens();
  // The order matters. A restart comes first, so the later steps look at the new scene. The title
  // is recorded before a pending stage is opened, because opening it replaces the title; the
  // recording then reads "until scene TitleScene" followed by "open stage N", the order a replay
  // needs.
  harness_->addFramePump([this](float) {
    if (restartPending_) restartGame();
    recordHandOver();
    openPendingStage();
    reloadChangedStageFile();
  });
  // The launch opens the database, so the codec must be ready by here.
  codecStart.join();
  launchGame();

  int code = 0;
  if (!options.scriptPath.empty()) {
    harness_->setWaitsForNetwork(true);
    code = runner_->runFile(options.scriptPath);
  } else if (options.headless) {
    code = runHeadlessLook();
  } else {
    code = runWindowLoop();
  }
  // A signal overrides the result of the script or loop, but the run still passes through the
  // saving steps below.
  if (TerminationSignal::received()) {
    engine::log("tavisu: ended by signal %d; saving", TerminationSignal::received());
    code = TerminationSignal::exitCode();
  }
  if (recorder_) recorder_->finish();
  if (window_) WindowStateStore().save(*window_);
  Director::getInstance()->enterBackground();  // the save path runs before every exit
  Director::getInstance()->reset();
  return code;
}

// Shared by the first start and restartGame(). The file host and the delegate are set before the
// launch call, so the game finds them in place when it starts.
void DesktopApp::launchGame() {
  GameApp& app = GameApp::getInstance();
  app.setFileHostUrl(fileHost_);
  Director::getInstance()->setApplicationDelegate(&app);
  app.applicationDidFinishLaunching();
}

void DesktopApp::openPendingStage() {
  // The stage needs the master data, which is in once the title shows.
  if (pendingStage_ == 0 || harness_->runningSceneClass() != "TitleScene") return;
  const int stage = pendingStage_;
  // Cleared before the scene is created, so a stage that cannot be opened is logged once and not
  // tried again each frame.
  pendingStage_ = 0;
  engine::Scene* scene = engine::SceneRegistry::getInstance().create("stage", {std::to_string(stage)});
  if (scene) {
    Director::getInstance()->replaceScene(scene);
    if (recorder_) recorder_->step("open stage " + std::to_string(stage));
  } else {
    engine::log("tavisu: --stage %d opens no stage", stage);
  }
}

// Puts the map file in place of a stage's own map and starts watching it. With --stage 7 the file
// is played as stage 7, without it as stage 1. A non-zero fileStage_ is what turns on the
// reloading.
bool DesktopApp::setUpStageFile(const CommandLine& options) {
  if (options.stageFile.empty()) return true;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(options.stageFile, error);
  if (error || !std::filesystem::is_regular_file(file, error)) {
    std::fprintf(stderr, "tavisu: stage file not found: %s\n", options.stageFile.c_str());
    return false;
  }
  GameScene::setMapFileOverride(file.string());
  stageFileTime_ = std::filesystem::last_write_time(file, error);
  if (pendingStage_ == 0) pendingStage_ = 1;
  fileStage_ = pendingStage_;
  return true;
}

void DesktopApp::reloadChangedStageFile() {
  // Twice a second: a map saved in Tiled is played again from its start.
  if (fileStage_ == 0 || ++framesSinceFileCheck_ < 30) return;
  // The counter lets 29 calls pass and checks on the 30th, which is half a second at 60 frames a
  // second.
  framesSinceFileCheck_ = 0;
  std::error_code error;
  const auto time = std::filesystem::last_write_time(GameScene::getMapFileOverride(), error);
  // On an early return the stored time stays as it was. So a file that cannot be read for a moment
  // while being saved is looked at again at the next check, and a change made while another scene
  // runs is picked up once the play scene is back.
  if (error || time == stageFileTime_ || harness_->runningSceneClass() != "GameScene") return;
  stageFileTime_ = time;
  engine::log("tavisu: %s changed; playing it again", GameScene::getMapFileOverride().c_str());
  if (engine::Scene* scene = engine::SceneRegistry::getInstance().create("stage", {std::to_string(fileStage_)})) {
    Director::getInstance()->replaceScene(scene);
  }
}

bool DesktopApp::setUpRecorder(const CommandLine& options) {
  if (options.recordPath.empty()) return true;
  recordFile_ = std::make_unique<std::ofstream>(options.recordPath);
  if (!*recordFile_) {
    std::fprintf(stderr, "tavisu: cannot write the record file %s\n", options.recordPath.c_str());
    return false;
  }
  *recordFile_ << "# Touches recorded by tavisu --record, with their frame timing.\n";
  // The recorder writes through a reference to the stream, so recordFile_ must outlive it; the
  // harness in turn gets only a plain pointer to the recorder.
  recorder_ = std::make_unique<TouchRecorder>(*recordFile_);
  harness_->setRecorder(recorder_.get());
  return true;
}

void DesktopApp::recordHandOver() {
  // The loading screen's length varies with the file host; a replay waits for the title.
  if (!recorder_ || recordedTitle_ || harness_->runningSceneClass() != "TitleScene") return;
  // Only the first title is recorded; later returns to it are part of the play and add no step.
  recordedTitle_ = true;
  recorder_->resetIdle();
  recorder_->step("until scene TitleScene");
}

// The host only raises restartPending_; the frame pump calls this later, so the scene is not torn
// down inside the game's own call that asked for the restart. Touches are cancelled while their
// widgets still exist, and the scene goes before the model, so its exit code does not meet a fresh
// one.
void DesktopApp::restartGame() {
  // What a new process would see: no scene, no listener, a model read afresh from disk.
  restartPending_ = false;
  engine::log("tavisu: restarting the game");  // ExerciseInvariants reads this line
  harness_->touches().cancelAll();
  host_->startOver();
  Director::getInstance()->reset();
  GameManager::resetInstance();
  launchGame();
}

void DesktopApp::registerToolScenes() {
  // Every screen can be opened straight from a script: `open title`, `open stage 3`,
  // `open gimmicks` (one of each gimmick in motion)...
  SceneTable::registerNames();
  // `open gallery` in a script: every node type and a timeline, to judge the look by eye.
  engine::SceneRegistry::getInstance().add("gallery", [] {
    engine::Scene* scene = engine::LayoutReader::getInstance().createScene("gallery.csb");
    // The scene's first child is taken as the layout's root. A layout that failed to load or is
    // empty gives null here, and the scene is returned without a timeline.
    engine::Node* root = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    if (root) {
      engine::ActionTimeline* timeline = engine::LayoutReader::getInstance().createTimeline("gallery.csb");
      if (timeline) {
        root->runAction(timeline);
        timeline->play("loop", true);
      }
    }
    return scene;
  });
}

// Builds the shell around the game and connects it to the harness. The presenter and launcher are
// created first because the host is given references to them, and the host must exist before the
// pumps, key router and script steps that use it.
void DesktopApp::setUpHost(const CommandLine& options) {
  presenter_ = std::make_unique<EnginePresenter>();
  launcher_ = std::make_unique<ProcessLauncher>();
  launcher_->setEnabled(!options.headless);  // headless runs never start the browser or notifier
  DesktopHost::Options hostOptions;
  hostOptions.onRestart = [this] { restartPending_ = true; };
  hostOptions.displayWidth = options.windowWidth;
  hostOptions.displayHeight = options.windowHeight;
  if (options.videoFailure == "load") hostOptions.videoFailure = kVideoFailure::kLoad;
  if (options.videoFailure == "start") hostOptions.videoFailure = kVideoFailure::kStart;
  host_ = std::make_unique<DesktopHost>(*presenter_, *launcher_, hostOptions);
  host_->install();
  harness_->addFramePump([this](float dt) { host_->pump(dt); });
  harness_->addFrameEndPump([this] { host_->followScene(Harness::shownScene()); });
  // A tap aimed at an overlay's own button (`tap //host_dialog_button_1`) is the player's way out.
  harness_->setCoverCheck([this](const engine::Vec2& p, const engine::Node* target) {
    // Walks from the target up through its parents. Finding the overlay among them returns an
    // empty string, meaning nothing covers the tap; otherwise the host is asked what lies over the
    // point.
    for (const engine::Node* node = target; node; node = node->getParent()) {
      if (node == presenter_->overlay()) return std::string();
    }
    return host_->coverAt(p);
  });
  registerHostScriptSteps(*runner_, *host_);
  KeyboardRouter::Shell keyShell;
  keyShell.dialogs = &host_->dialogs();
  keyShell.presenter = presenter_.get();
  // Without a window both functions stay empty, so a headless run has no fullscreen switch and
  // leaves the user's clipboard alone.
  if (window_) {
    keyShell.toggleFullscreen = [this] { window_->toggleFullscreen(); };
    keyShell.clipboard = [] { return engine::Window::clipboardText(); };
  }
  keys_ = std::make_unique<KeyboardRouter>(harness_->touches(), std::move(keyShell));
  registerKeyScriptSteps(*runner_, *harness_, *keys_);
  registerSolutionScriptSteps(*runner_, *harness_);
  registerProgressScriptSteps(*runner_, *harness_);
  invariants_ = std::make_unique<ExerciseInvariants>(*harness_);
  registerExerciseScriptSteps(*runner_, *harness_, *host_, *invariants_);
  registerLayoutScriptSteps(*runner_);
  // The handler stays registered in headless runs but does nothing there, as no window can start
  // text input; scripts put their text in through TextInputFocus.
  presenter_->setTextInputHandler([this](bool on) {
    if (window_) on ? window_->startTextInput() : window_->stopTextInput();
  });
}

// Without a script, a headless run plays three seconds, saves one picture in the writable
// directory and exits with 0, or with 1 when the picture cannot be made.
int DesktopApp::runHeadlessLook() {
  harness_->seconds(3.f);
  std::string path = engine::FileUtils::getInstance().getWritablePath() + "headless.png";
  if (!harness_->screenshot(path)) return 1;
  std::printf("screenshot: %s\n", path.c_str());
  return 0;
}

// Each turn checks for an end request, drains the waiting window events, runs one frame with the
// time since the last one, and sleeps off what is left of the interval. Every way out returns to
// run(), which does the saving.
int DesktopApp::runWindowLoop() {
  using Clock = std::chrono::steady_clock;
  Director* director = Director::getInstance();
  auto last = Clock::now();
  bool minimized = false;
  while (!TerminationSignal::received()) {
    if (director->isEndRequested()) {
      // The game may have ended itself to be restarted: let the shell deliver that first.
      harness_->runPumps(0);
      if (director->isEndRequested()) break;
    }
    engine::WindowEvent event;
    while (window_->pollEvent(event)) {
      // Window events carry pixels while the game's touches use design coordinates, so the point
      // is converted once for the pointer and wheel cases. Resizing needs the raw pixels instead.
      const engine::Vec2 design = director->convertToDesign(event.pixel);
      switch (event.type) {
        case engine::WindowEvent::Type::kQuit:
          return 0;
        case engine::WindowEvent::Type::kPointerDown:
          harness_->touchBegan(event.pointerId, design);
          break;
        case engine::WindowEvent::Type::kPointerMove:
          harness_->touchMoved(event.pointerId, design);
          break;
        case engine::WindowEvent::Type::kPointerUp:
          harness_->touchEnded(event.pointerId, design);
          break;
        case engine::WindowEvent::Type::kTextInput:
          engine::TextInputFocus::insertText(event.text);
          break;
        case engine::WindowEvent::Type::kKeyDown:
          keys_->keyDown(event);
          break;
        case engine::WindowEvent::Type::kKeyUp:
          keys_->keyUp(event);
          break;
        case engine::WindowEvent::Type::kWheel:
          keys_->wheel(design, event.wheel);
          break;
        case engine::WindowEvent::Type::kResized:
          director->updateVisibleSize();
          host_->setDisplaySize(static_cast<int>(event.pixel.x), static_cast<int>(event.pixel.y));
          break;
        case engine::WindowEvent::Type::kMinimized:
          // The flag makes repeated minimize events count once, so the background and foreground
          // calls stay paired. Held keys and touches are let go first, since their release may
          // never reach a hidden window.
          if (!minimized) {
            minimized = true;
            keys_->releaseAll();
            harness_->touches().cancelAll();
            director->enterBackground();
            director->stopAnimation();
          }
          break;
        case engine::WindowEvent::Type::kRestored:
          if (minimized) {
            minimized = false;
            // Undoes the minimize steps in reverse order: the animation runs again before the game
            // is told it is in the foreground.
            director->startAnimation();
            director->enterForeground();
          }
          break;
        default:
          break;
      }
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall of 2 seconds is thus played as a single step of 0.1 seconds; the rest of the time is
    // dropped, not caught up.
    if (dt > 0.1f) dt = 0.1f;  // after a stall, don't let the physics jump
    harness_->frame(dt);
    // Without vsync, keep to the frame interval.
    auto spent = Clock::now() - now;
    // At an interval of 1/60 second, a frame that took 5 ms sleeps for about 11.7 ms; one that
    // took longer than the interval does not sleep.
    auto interval = std::chrono::duration<float>(director->getAnimationInterval());
    if (spent < interval) std::this_thread::sleep_for(interval - spent);
  }
  return 0;
}
