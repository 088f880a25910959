// The frames of a stored solution as a player gets them: the desktop shell runs headless over an
// installed game, the stage select shows the stage's page, the stage's button is tapped and the
// solution plays to its success popup and the popup's first second. Frames are paced at 60 a
// second, as a window's wait for the screen paces them, and each is timed from the start of its
// slot to its end, so a touch handled between frames (the tap that builds the stage) counts in
// the frame it belongs to. Counters, medians over the runs:
//   worst_ms, median_ms  over every frame from the stage select to the end
//   select_worst_ms      the stage select before the tap, from its second frame (the first that
//                        prepares the stage)
//   open_ms              the frame that builds the stage and starts its fade
//   play_worst_ms        the fade and the play up to the end
//   end_ms               the frame the success popup opens in
//   result_worst_ms      the second after it
//   solution_frames_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"
#include "Game/GameScene.h"
#include "Harness.h"
#include "Manager/GameManager.h"
#include "Menu/StageSelectPages.h"
#include "Menu/StageSelectRules.h"
#include "Menu/StageSelectScene.h"
#include "SceneBase/CsbUtil.h"
#include "ScriptRunner.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/PageView.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds kFramePeriod(16667);

double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

double worst(const std::vector<double>& samples) {
  return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

// The frames of one run, by the part of the play they fall in.
struct FrameLog {
  enum Phase { kSelect, kOpen, kPlay, kEnd, kResult, kPhases };
  std::vector<double> frames[kPhases];
  bool on = false;
  Phase phase = kSelect;
  Clock::time_point last;

  void start() {
    on = true;
    last = Clock::now();
  }
  void afterFrame() {
    if (!on) return;
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    // Frames come at the display's pace, as a window's wait for the screen makes them: what the
    // workers decode ahead has the time it has in the game.
    std::this_thread::sleep_until(last + kFramePeriod);
    last = std::max(now, Clock::now());
    GameScene* play = GameScene::fromScene(const_cast<engine::Scene*>(Harness::shownScene()));
    if (phase == kSelect && play)
      phase = kOpen;
    else if (phase == kOpen)
      phase = kPlay;
    if (phase == kPlay && play && play->getChildByName("popupSuccess"))
      phase = kEnd;
    else if (phase == kEnd)
      phase = kResult;
    frames[phase].push_back(ms);
  }
  std::vector<double> all() const {
    std::vector<double> out;
    for (const auto& part : frames) out.insert(out.end(), part.begin(), part.end());
    return out;
  }
};

// Every area open and the tutorials done, so that any stage's button takes a tap; the stage
// select then opens on the stage's page.
bool openAreasStep(int stage, std::string& error) {
  GameManager* model = GameManager::getInstance();
  if (!model || !model->stages.count(stage)) return error = "no such stage", false;
  for (int area = 1; area <= StageSelectRules::getMaxPage(StageType::kNormal); ++area) {
    model->userAreas[area] = UserArea{area, true};
  }
  model->userStatus.tutorialStep = 5;
  model->userStatus.currentStageSelectType = StageType::kNormal;
  model->userStatus.currentStageSelectPage = (stage - 1) / StageSelectRules::kStagesPerPage;
  return true;
}

// The stage's button on its page of the stage select, tapped at its centre.
bool tapStageStep(Harness& harness, int stage, std::string& error) {
  StageSelectScene* select = nullptr;
  for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
    if (!select) select = dynamic_cast<StageSelectScene*>(child);
  }
  engine::PageView* view = select ? select->getPageView(StageType::kNormal) : nullptr;
  const size_t page = static_cast<size_t>((stage - 1) / StageSelectRules::kStagesPerPage);
  if (!view || page >= view->getPages().size()) return error = "the stage select shows no such page", false;
  engine::Node* node = CsbUtil::findTarget(view->getPages()[page],
                                           StageSelectPages::stagePath((stage - 1) % StageSelectRules::kStagesPerPage));
  // Cleared already once the game has been installed by playing it.
  engine::Node* button = node ? CsbUtil::findTarget(node, "//button_yet") : nullptr;
  if (!button || !Harness::isShown(button)) button = node ? CsbUtil::findTarget(node, "//button_clear") : nullptr;
  if (!button || !Harness::isShown(button)) return error = "the stage's button is not shown", false;
  harness.tap(button->getWorldCenter());
  return true;
}

std::string scriptFor(int stage, const std::string& solution) {
  return "clock 2027-04-01 10:00:00\n"
         "until scene TitleScene\n"
         "ad close any\n"
         "bench open-areas " +
         std::to_string(stage) +
         "\n"
         "open stage_select\n"
         "frames 1\n"  // its own first frame: what the title's button would cost, not the stage's
         "bench start\n"
         "wait 2\n"
         "ad close any\n"
         "bench tap-stage " +
         std::to_string(stage) +
         "\n"
         "play " +
         solution +
         "\n"
         "wait 1\n"
         "quit\n";
}

int runGame(const fs::path& dataDir, const fs::path& script, bool window, FrameLog* log) {
  DesktopApp app;
  app.setStepRegistrar([log](ScriptRunner& runner, Harness& harness) {
    runner.setEcho(false);
    harness.addFrameEndPump([log] {
      if (log) log->afterFrame();
    });
    runner.registerFrameStep("bench", [log, &harness](const std::vector<std::string>& a, std::string& error) {
      const int stage = a.size() == 2 ? std::atoi(a[1].c_str()) : 0;
      if (a.size() == 2 && a[0] == "open-areas") return openAreasStep(stage, error);
      if (a.size() == 2 && a[0] == "tap-stage") return tapStageStep(harness, stage, error);
      if (a.size() == 1 && a[0] == "start") {
        // As in the window's loop: a frame never waits for the network answers in flight.
        harness.setWaitsForNetwork(false);
        if (log) log->start();
        return true;
      }
      return error = "usage: bench open-areas N | start | tap-stage N", false;
    });
  });
  CommandLine options;
  std::string error;
  std::vector<std::string> args = {"--script",    script.string(),
                                   "--data-dir",  dataDir.string(),
                                   "--file-host", std::string("file://") + TAVISU_BUNDLED_HOST + "/",
                                   "--resources", TAVISU_RESOURCES};
  if (window) {
    args.insert(args.end(), {"--window", "540x960"});
  } else {
    args.push_back("--headless");
  }
  options.parse(args, error);
  return app.run(options);
}

// One start of the game in a process of its own, as a player's start is: nothing parsed, opened
// or faulted in by an earlier run. The frames come back through a pipe, each as its phase and
// its milliseconds; false when the run failed.
bool runInProcess(const fs::path& dataDir, const fs::path& script, bool window, FrameLog& log) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(pipeEnds[0]);
    FrameLog own;
    const int code = runGame(dataDir, script, window, &own);
    for (int phase = 0; phase < FrameLog::kPhases; ++phase) {
      for (double ms : own.frames[phase]) {
        const double record[2] = {static_cast<double>(phase), ms};
        if (write(pipeEnds[1], record, sizeof record) != sizeof record) _exit(3);
      }
    }
    _exit(code);
  }
  close(pipeEnds[1]);
  double record[2];
  while (read(pipeEnds[0], record, sizeof record) == sizeof record) {
    const int phase = static_cast<int>(record[0]);
    if (phase >= 0 && phase < FrameLog::kPhases) log.frames[phase].push_back(record[1]);
  }
  close(pipeEnds[0]);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// range(0): the stage; range(1): 1 in a real window (a display is needed: xvfb-run), 0 headless.
void BM_SolutionFrames(benchmark::State& state) {
  engine::setLogToStderr(false);
  const int stage = static_cast<int>(state.range(0));
  const bool window = state.range(1) != 0;
  if (window && !getenv("DISPLAY")) {
    state.SkipWithError("no display: run under a virtual one (xvfb-run)");
    return;
  }
  char name[32];
  std::snprintf(name, sizeof name, "stage_%02d.script", stage);
  const std::string solution = std::string(TAVISU_SOURCE_DIR) + "/content/solutions/" + name;
  std::string templ = (fs::temp_directory_path() / "tavisu-frames-XXXXXX").string();
  const fs::path root = mkdtemp(templ.data());
  const fs::path installed = root / "installed", data = root / "data", script = root / "run.script";
  std::ofstream(script) << scriptFor(stage, solution);
  // The first start installs the game; every timed run starts from a copy of that install.
  FrameLog install;
  if (!runInProcess(installed, script, false, install)) state.SkipWithError("the solution did not play");
  std::vector<double> runs[FrameLog::kPhases], worstRuns, medianRuns;
  for (auto _ : state) {
    fs::remove_all(data);
    fs::copy(installed, data, fs::copy_options::recursive);
    FrameLog log;
    if (!runInProcess(data, script, window, log) || log.frames[FrameLog::kEnd].empty()) {
      state.SkipWithError("the solution did not play");
      break;
    }
    for (int phase = 0; phase < FrameLog::kPhases; ++phase) runs[phase].push_back(worst(log.frames[phase]));
    const std::vector<double> all = log.all();
    worstRuns.push_back(worst(all));
    medianRuns.push_back(median(all));
    double total = 0;
    for (double ms : all) total += ms;
    state.SetIterationTime(total / 1000);
  }
  fs::remove_all(root);
  state.counters["worst_ms"] = median(worstRuns);
  state.counters["median_ms"] = median(medianRuns);
  state.counters["select_worst_ms"] = median(runs[FrameLog::kSelect]);
  state.counters["open_ms"] = median(runs[FrameLog::kOpen]);
  state.counters["play_worst_ms"] = median(runs[FrameLog::kPlay]);
  state.counters["end_ms"] = median(runs[FrameLog::kEnd]);
  state.counters["result_worst_ms"] = median(runs[FrameLog::kResult]);
}
// Stage 1 (its tutorial), 34 (the most gimmicks: nine, as many as 33) and 36 (the last).
BENCHMARK(BM_SolutionFrames)
    ->ArgNames({"stage", "window"})
    ->Args({1, 0})
    ->Args({34, 0})
    ->Args({36, 0})
    ->Args({36, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
