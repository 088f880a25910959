// tavisu_stagelab: plays many generated attempts at every bundled stage in the real game,
// headless and over several worker processes, and reports per stage how many clear, how many
// take every coin and any that clears without the drop (docs/stage_lab.md).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasPlan.h"
#include "Attempt.h"
#include "AttemptPlayer.h"
#include "CommandLine.h"
#include "DesktopApp.h"
#include "Game/Gimmick/GameObject.h"
#include "Harness.h"
#include "LabReport.h"
#include "Manager/GameManager.h"
#include "ScriptRunner.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kUsage =
    "tavisu_stagelab [--content DIR] [--resources DIR] [--work DIR] [--attempts N] [--workers N] [--seed N] "
    "[--only KIND:ID,...] [--save-clears] [--plot FILE.png] [--csv FILE] OUT.md";
constexpr int kMostWorkers = 6;  // the machine is shared

// Filled once by parse before the workers are forked, so each worker starts with the same values.
// Only the work folder is changed afterwards, also before the fork.
struct Options {
  std::string content = std::string(TAVISU_SOURCE_DIR) + "/content";
  std::string resources = std::string(TAVISU_SOURCE_DIR) + "/Resources";
  std::string work = (fs::temp_directory_path() / "tavisu_stagelab").string();
  int attempts = 200;
  int workers = kMostWorkers;
  unsigned long long seed = 1;
  std::vector<std::string> only;  // "stage:11", "event:2"
  std::string plot, csv, out;
  bool saveClears = false;  // every clearing attempt as a script too (a stage's solution can come from one)
};

// Reads left to right; a flag that needs a value takes the next argument whatever it looks like.
// Such a flag in last place falls through to the refusal, as does a second bare word after the
// output file.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--content" && hasValue) {
      o.content = argv[++i];
    } else if (arg == "--resources" && hasValue) {
      o.resources = argv[++i];
    } else if (arg == "--work" && hasValue) {
      o.work = argv[++i];
    } else if (arg == "--attempts" && hasValue) {
      o.attempts = std::atoi(argv[++i]);
    } else if (arg == "--workers" && hasValue) {
      o.workers = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--only" && hasValue) {
      std::stringstream list(argv[++i]);
      // "stage:11,event:2" becomes two items. They are not checked here; main compares them as
      // exact text with the plan's entries.
      for (std::string item; std::getline(list, item, ',');) o.only.push_back(item);
    } else if (arg == "--save-clears") {
      o.saveClears = true;
    } else if (arg == "--plot" && hasValue) {
      o.plot = argv[++i];
    } else if (arg == "--csv" && hasValue) {
      o.csv = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && o.out.empty()) {
      o.out = arg;
    } else {
      return false;
    }
  }
  // atoi turns a word that is no number into 0, which the lower bounds refuse.
  return !o.out.empty() && o.attempts >= 1 && o.workers >= 1 && o.workers <= kMostWorkers;
}

// One attempt at one stage. The position in the job list decides which worker plays it, and the
// index decides what the attempt looks like.
struct Job {
  size_t stage;  // index into the stage list
  int index;
};

// Keeps stage 2 (key 2) and event 2 (key 1002) from drawing the same attempts. This holds while
// stage ids stay below those shifted by 1000.
int stageKey(const AtlasPlan::Entry& e) { return (e.kind == "event" ? 1000 : 0) + e.id; }

// One worker: a game of its own on its own data folder, playing every job whose number
// modulo the workers is its own; one result line per attempt.
int runWorker(const Options& o, const std::vector<AtlasPlan::Entry>& stages, const std::vector<Job>& jobs, int worker) {
  const fs::path dir = fs::path(o.work) / ("worker_" + std::to_string(worker));
  fs::create_directories(dir / "data");
  // The game and the script runner talk a lot; the parent reads the result file only.
  if (!std::freopen((dir / "game.log").c_str(), "w", stdout) ||
      !std::freopen((dir / "game.log").c_str(), "a", stderr)) {
    return 1;
  }
  std::ofstream results(dir / "results.txt");
  const std::string scriptPath = (dir / "lab.script").string();
  // The temporary stream closes at the end of the statement, so the script is written out before
  // the game starts. The lab step it names is registered below.
  std::ofstream(scriptPath) << "until scene TitleScene 60\nlab\nquit\n";

  DesktopApp app;
  // Both lambdas refer to this function's locals, so the step has to run inside app.run, before
  // the function returns.
  app.setStepRegistrar([&](ScriptRunner& runner, Harness& harness) {
    runner.registerStep("lab", [&](const std::vector<std::string>&, std::string& error) {
      GameManager::getInstance()->userStatus.tutorialStep = 5;  // a player who has seen the lessons
      AttemptPlayer player(harness);
      // Finding the drop position opens the stage, so it is done once per stage and remembered for
      // this worker.
      std::map<size_t, float> dropX;
      // With 6 workers, worker 2 plays jobs 2, 8, 14 and so on. No job is played twice and the
      // processes need no locking.
      for (size_t j = worker; j < jobs.size(); j += o.workers) {
        const AtlasPlan::Entry& stage = stages[jobs[j].stage];
        if (!dropX.count(jobs[j].stage)) dropX[jobs[j].stage] = player.dropX(stage.kind, stage.id);
        AttemptMaker::Field field;
        field.baseY = GameObject::fieldBaseY();
        field.dropX = dropX[jobs[j].stage];
        // The attempt follows from the seed, the stage key, the index and the field alone, so
        // changing the number of workers does not change it.
        const Attempt attempt = AttemptMaker(o.seed, field).make(stageKey(stage), jobs[j].index);
        const AttemptPlayer::Outcome outcome = player.play(stage.kind, stage.id, attempt);
        if (!outcome.opened) return error = stage.kind + " " + std::to_string(stage.id) + " does not open", false;
        std::string script;
        // A clear without the drop is saved in any case, a normal clear only with --save-clears.
        if (outcome.cleared && (!attempt.drops || o.saveClears)) {
          // Kind, id and index make the name unique within a run, for example
          // stage_11_42_coins.script, so workers sharing the folder do not overwrite each other.
          const std::string base = stage.kind + "_" + std::to_string(stage.id) + "_" + std::to_string(jobs[j].index);
          script = (fs::path(o.work) / (attempt.drops ? "clears" : "faults") /
                    (base + (outcome.allCoins ? "_coins" : "") + ".script"))
                       .string();
          std::ofstream(script) << attempt.script(stage.kind + " " + std::to_string(stage.id),
                                                  std::string(attempt.drops ? "Cleared" : "Cleared without the drop") +
                                                      ": stage lab, seed " + std::to_string(o.seed) + ", attempt " +
                                                      std::to_string(jobs[j].index));
          // The file stays on disk, but the result line names only scripts of clears without the
          // drop.
          if (attempt.drops) script.clear();
        }
        // Flags are written as 0 or 1, which the parent reads back as ints. The dash stands in for
        // no script, because an empty last field would make the parent's read run on into the next
        // line.
        results << jobs[j].stage << " " << attempt.drops << " " << outcome.cleared << " " << outcome.allCoins << " "
                << (script.empty() ? "-" : script) << "\n";
      }
      // Puts the lines on disk as the step ends, before the script goes on to quit.
      results.flush();
      return true;
    });
  });
  CommandLine game;
  game.headless = true;
  game.scriptPath = scriptPath;
  game.dataDir = (dir / "data").string();
  game.resourcesDir = o.resources;
  return app.run(game);
}

std::string commandText(int argc, char** argv) {
  std::string text = "tavisu_stagelab";
  for (int i = 1; i < argc; ++i) text += std::string(" ") + argv[i];
  return text;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  AtlasPlan plan;
  std::string error;
  if (!plan.load(o.content, error)) {
    std::fprintf(stderr, "tavisu_stagelab: %s\n", error.c_str());
    return 1;
  }
  std::vector<AtlasPlan::Entry> stages;
  for (const AtlasPlan::Entry& e : plan.entries()) {
    const std::string name = e.kind + ":" + std::to_string(e.id);
    if (o.only.empty() || std::find(o.only.begin(), o.only.end(), name) != o.only.end()) stages.push_back(e);
  }
  if (stages.empty()) {
    std::fprintf(stderr, "tavisu_stagelab: no stage to play\n");
    return 1;
  }
  std::vector<Job> jobs;
  for (int i = 0; i < o.attempts; ++i) {  // interleaved, so every worker gets every stage's share
    for (size_t s = 0; s < stages.size(); ++s) jobs.push_back({s, i});
  }
  // Made absolute before the fork, so the paths that workers write and report do not hang on the
  // current folder.
  o.work = fs::absolute(o.work).string();
  // Only the lab's own folders are cleared: --work may name a folder that holds other things.
  std::error_code fault;
  for (const char* own : {"faults", "clears"}) fs::remove_all(fs::path(o.work) / own, fault);
  // Goes over the highest worker count, not the one asked for, so a run with 2 workers also clears
  // what one with 6 left behind.
  for (int w = 0; w < kMostWorkers; ++w) fs::remove_all(fs::path(o.work) / ("worker_" + std::to_string(w)), fault);
  fs::create_directories(fs::path(o.work) / "faults", fault);
  fs::create_directories(fs::path(o.work) / "clears", fault);

  const auto start = std::chrono::steady_clock::now();
  std::vector<pid_t> children;
  for (int w = 0; w < o.workers; ++w) {
    const pid_t pid = fork();
    // The child ends here and never reaches the parent's code below. _exit skips the exit handlers
    // and stdio buffers inherited from the parent.
    if (pid == 0) _exit(runWorker(o, stages, jobs, w));
    if (pid < 0) {
      std::perror("tavisu_stagelab: fork");
      return 1;
    }
    children.push_back(pid);
  }
  bool failed = false;
  for (pid_t pid : children) {
    int status = 0;
    // Each child is waited for, even after one has failed, so none is still writing when the
    // results are read.
    waitpid(pid, &status, 0);
    // The exit code has meaning only for a child that exited normally, so that is tested first;
    // one killed by a signal counts as failed.
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  // Wall time from the first fork to the last exit, which includes starting each worker's game.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failed) {
    std::fprintf(stderr, "tavisu_stagelab: a worker failed; see %s/worker_*/game.log\n", o.work.c_str());
    return 1;
  }

  // Same order as stages, because the first field of each result line is an index into it.
  std::vector<StageFigures> figures(stages.size());
  for (size_t s = 0; s < stages.size(); ++s) {
    figures[s].kind = stages[s].kind;
    figures[s].id = stages[s].id;
    figures[s].label = (stages[s].kind == "stage" ? "stage " : "event ") + std::to_string(stages[s].id);
  }
  int played = 0;
  for (int w = 0; w < o.workers; ++w) {
    std::ifstream in(fs::path(o.work) / ("worker_" + std::to_string(w)) / "results.txt");
    size_t s;
    int drops, cleared, coins;
    std::string script;
    // Stops at the end of the file or at the first field that does not parse; the count check
    // below notices lines lost that way.
    while (in >> s >> drops >> cleared >> coins >> script) {
      if (s >= figures.size()) continue;
      StageFigures& f = figures[s];
      ++played;
      if (drops) {
        ++f.attempts;
        f.clears += cleared;
        // Taking all the coins counts only when the stage was cleared too, so coinShare never
        // exceeds clearShare.
        f.allCoins += cleared && coins;
      } else {
        ++f.noDropAttempts;
        f.noDropClears += cleared;
        if (script != "-") f.faultScripts.push_back(script);
      }
    }
  }
  // Every job must have left one line: 200 attempts at 10 stages need 2000. Otherwise the run
  // stops before a report is written from partial figures.
  if (played != static_cast<int>(jobs.size())) {
    std::fprintf(stderr, "tavisu_stagelab: %d of %zu attempts reported\n", played, jobs.size());
    return 1;
  }
  LabRun run;
  run.seed = o.seed;
  run.attemptsPerStage = o.attempts;
  run.workers = o.workers;
  run.seconds = seconds;
  run.totalAttempts = played;
  run.command = commandText(argc, argv);
  // Only the file name is kept, as the Markdown links to the picture as a neighbour.
  if (!o.plot.empty()) run.plotName = fs::path(o.plot).filename().string();
  std::ofstream(o.out) << LabReport::markdown(run, figures);
  if (!o.csv.empty()) std::ofstream(o.csv) << LabReport::csv(figures);
  // The plot comes last, so when it fails the Markdown and CSV have already been handled.
  if (!o.plot.empty() && !LabReport::writePlot(o.plot, figures, error)) {
    std::fprintf(stderr, "tavisu_stagelab: %s\n", error.c_str());
    return 1;
  }
  int faults = 0;
  for (const StageFigures& f : figures) faults += f.noDropClears;
  std::printf("tavisu_stagelab: %d attempts in %.1f s (%.0f/s) over %d workers; %d cleared without the drop; %s\n",
              played, seconds, played / seconds, o.workers, faults, o.out.c_str());
  for (const StageFigures& f : figures) {
    std::printf("  %-9s clear %5.1f %%  coins %5.1f %%  no-drop clears %d/%d\n", f.label.c_str(), f.clearShare() * 100,
                f.coinShare() * 100, f.noDropClears, f.noDropAttempts);
  }
  return 0;
}
