/*
 * Adds two steps to a script runner: one plays a stored solution as a nested script, the other
 * advances frames until a node takes touches. Playing keeps a fixed order: check the file, wait
 * for the stage the menus opened unless the whole file is asked for, run the text through the same
 * runner, then look for the success popup. Both handlers hold the runner and the harness by
 * reference, so these must outlive the registered steps.
 */
#include "SolutionScriptSteps.h"

#include <cmath>
#include <filesystem>

#include "Game/GameScene.h"
#include "Harness.h"
#include "ScriptRunner.h"
#include "SolutionFile.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Widget.h"

using Args = std::vector<std::string>;

namespace {
// The fade into level play lasts a second; this is a generous bound on it.
constexpr int kFadeFrames = 300;
constexpr float kDefaultAwaitSeconds = 10;

// With script "runs/all.script" and file "a.script" this gives "runs/a.script", provided "runs" is
// a directory. Otherwise the file comes back unchanged, as it does for a source name without a
// folder, such as the runner's default "script".
std::string resolve(const std::string& file, const std::string& script) {
  const std::filesystem::path path(file);
  if (path.is_absolute() || script.empty()) return file;
  const std::filesystem::path folder = std::filesystem::path(script).parent_path();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return file;
  return (folder / path).lexically_normal().string();
}

GameScene* runningPlay() { return GameScene::fromScene(engine::Director::getInstance()->getRunningScene()); }

CurrentStage stageOf(const GameScene& play) {
  return CurrentStage{play.getIsEventStage() ? StageType::kEvent : StageType::kNormal, play.getStageId()};
}

bool sameStage(const CurrentStage& a, const CurrentStage& b) { return a.type == b.type && a.id == b.id; }

bool showsResult(const GameScene& play) {
  return play.getChildByName("popupSuccess") != nullptr || play.getChildByName("popupFailed") != nullptr;
}

// The stage the menus have just opened, once its fade has ended; it must be the solution's.
bool reachMenuStage(Harness& harness, const SolutionFile& solution, std::string& error) {
  // The bound keeps a fade that never ends from hanging the run; when no fade is running, no frame
  // is spent.
  for (int i = 0; i < kFadeFrames && harness.runningSceneClass() == "TransitionFade"; ++i) harness.frame();
  const GameScene* play = runningPlay();
  if (!play) {
    error = "no stage is open (running " + harness.runningSceneClass() + "): `play " + solution.file() +
            "` plays on the stage the menus opened; add `whole` to open it from the file";
    return false;
  }
  const CurrentStage opened = stageOf(*play);
  // Tested before the stages are compared: when the same stage is to be played again, its old
  // result would match the solution's stage and pass.
  if (showsResult(*play)) {
    error = "the menus opened no new stage: " + SolutionFile::stageName(opened) +
            " still shows its result (was a button tapped before it took touches?)";
    return false;
  }
  if (!sameStage(opened, solution.stage())) {
    error = solution.file() + ":" + std::to_string(solution.openLine()) + ": opens " + solution.stageName() +
            ", but the menus opened " + SolutionFile::stageName(opened);
    return false;
  }
  return true;
}

// Looks the scene up afresh, because running the solution may have replaced the one seen before.
// The stage is compared first, so a success popup on another stage does not count.
bool checkCleared(Harness& harness, const SolutionFile& solution, std::string& error) {
  const std::string end = solution.file() + ":" + std::to_string(solution.endLine()) + ": ";
  const GameScene* play = runningPlay();
  if (!play || !sameStage(stageOf(*play), solution.stage())) {
    error = solution.stageName() + " not cleared: " + end + "the solution ended on " +
            (play ? SolutionFile::stageName(stageOf(*play)) : harness.runningSceneClass());
    return false;
  }
  if (!play->getChildByName("popupSuccess")) {
    error = solution.stageName() + " not cleared: " + end + "the solution ended without the success popup" +
            (play->getChildByName("popupFailed") ? " (the ball was lost)" : "");
    return false;
  }
  return true;
}

bool playStep(ScriptRunner& runner, Harness& harness, const Args& a, std::string& error) {
  const bool whole = a.size() == 2 && a[1] == "whole";
  if (a.size() != 1 && !whole) return error = "usage: play FILE [whole]", false;
  // An ad or dialog over the screen would take the solution's touches.
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  if (!runner.uncovered(engine::Vec2(screen.width / 2, screen.height / 2), error)) return false;
  // The current source is still the outer script here. During the nested run it is `path`, so a
  // `play` inside a solution resolves against that solution's own folder.
  const std::string path = resolve(a[0], runner.currentSource());
  std::string text;
  if (!ScriptRunner::readScript(path, text)) return error = "cannot read the solution " + path, false;
  SolutionFile solution;
  if (!solution.parse(text, path, SolutionFile::Field::current(), error)) return false;
  if (!whole && !reachMenuStage(harness, solution, error)) return false;
  if (runner.runText(solution.textFrom(whole ? 1 : solution.openLine()), path) != 0) {
    error = solution.stageName() + " not cleared: " + runner.lastFailure();
    return false;
  }
  return checkCleared(harness, solution, error);
}

// A node that is not a widget has no enabled state to ask for, so being shown is enough for it.
bool takesTouches(const engine::Node* node) {
  if (!node || !Harness::isShown(node)) return false;
  const auto* widget = dynamic_cast<const engine::Widget*>(node);
  return !widget || (widget->isEnabled() && widget->isTouchEnabled());
}

bool awaitStep(Harness& harness, const Args& a, std::string& error) {
  float seconds = kDefaultAwaitSeconds;
  if (a.empty() || a.size() > 2) return error = "usage: await PATH [SECONDS]", false;
  if (a.size() == 2 && !(ScriptRunner::parseNumber(a[1], seconds) && seconds > 0 && seconds <= 3600)) {
    return error = "usage: await PATH [SECONDS]", false;
  }
  // Rounded up, so a wait shorter than one frame still advances one.
  const int frames = static_cast<int>(std::ceil(seconds / Harness::kFrameSeconds));
  // Tests once more than it advances: with 3 frames the node is tested before each of them and
  // again after the last. A node ready at the start costs no frame, and one that becomes ready on
  // the last frame still counts.
  for (int i = 0; i <= frames; ++i) {
    if (takesTouches(harness.findNode(a[0]))) return true;
    if (i < frames) harness.frame();
  }
  // `isShown` is asked only about a node that exists. One that is shown yet failed the test above
  // can only be a widget that is disabled or has touches off, hence "locked".
  const engine::Node* node = harness.findNode(a[0]);
  const char* state = !node ? "there is none" : !Harness::isShown(node) ? "it is hidden" : "it is locked";
  error = engine::formatString("%s takes no touches within %g s (%s)", a[0].c_str(), seconds, state);
  return false;
}
}  // namespace

void registerSolutionScriptSteps(ScriptRunner& runner, Harness& harness) {
  runner.registerFrameStep(
      "play", [&runner, &harness](const Args& a, std::string& error) { return playStep(runner, harness, a, error); });
  runner.registerFrameStep("await",
                           [&harness](const Args& a, std::string& error) { return awaitStep(harness, a, error); });
}
