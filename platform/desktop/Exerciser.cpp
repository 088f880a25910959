/*
 * Plays the game by drawing one script step at a time from a seeded generator, writing it to the
 * replay and running it through the script runner. The run starts with fixed setup steps, then
 * loops: nextStep() looks at the state of the game and picks a step, runStep() runs it and sorts
 * the outcome, and checkMemory() samples the process at intervals. Draws all come from `random_`,
 * so one draw more or less anywhere changes the steps that follow it. The counts gather in
 * `figures_`, which run() resets and summary() turns into text.
 */
#include "Exerciser.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "ExerciseInvariants.h"
#include "Game/Gimmick/GameObject.h"
#include "Harness.h"
#include "ScriptRunner.h"
#include "SolutionFile.h"
#include "Util/GameUtil.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "host/DesktopHost.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/TextInputFocus.h"
#include "ui/Widget.h"

using engine::Vec2;

namespace {
// The day the bundled event runs, so that its stages are among what random input reaches.
constexpr char kStartClock[] = "clock 2027-04-01 10:00:00";
// The first word matters: runStep() takes a failed step that starts with "until" for a fault of
// the game, not for a refusal.
constexpr char kLoadingWait[] = "until scene TitleScene 60";
// Counted in drawn steps, refused ones included.
constexpr int kMemorySampleEvents = 1000;
// Counted in steps that ran, so with 5 refused among the first 2000 drawn, the second sample sees
// 1995 and the baseline waits for the third.
constexpr int kBaselineEvents = 2000;
// Keep this a multiple of kMemorySampleEvents: 20000 / 1000 makes every 20th sample one of the
// trail.
constexpr int kTrailEvents = 20000;
// Growth past the early run's footprint that counts as unbounded.
constexpr long kMemoryHeadroomKb = 512 * 1024;
// nextStep() draws from this list and the next with below(6), so a change of length must be made
// there too.
const char* const kKeys[] = {"escape", "enter", "left", "right", "up", "down"};
const char* const kWords[] = {"a", "TAVISU", "12345", "keyword", "\\\"", "テスト"};

// Puts a backslash before quotes and backslashes, so the runner reads the text as one word: say
// "hi" becomes "say \"hi\"".
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Rounds to whole points, 12.6 to 13. The run and the replay use the same text, so both touch the
// same spot.
std::string point(const Vec2& p) { return engine::formatString("%.0f %.0f", p.x, p.y); }

// Takes a copy, as nth_element reorders it, and needs at least one sample. An even count gives the
// upper middle one: 1024, 2048, 3072 and 4096 KiB give 3 MiB.
long medianMiB(std::vector<long> kb) {
  std::nth_element(kb.begin(), kb.begin() + kb.size() / 2, kb.end());
  return kb[kb.size() / 2] / 1024;
}

// Flat memory shows as the same median over the first and the last third of the samples.
std::string memoryTrail(const std::vector<long>& kb) {
  // Seven samples make thirds of two, and the middle three are left out. Under three samples a
  // third would be empty and have no median.
  const size_t third = kb.size() / 3;
  if (third == 0) return "";
  std::string trail =
      engine::formatString("; median %ld MiB over the first third of the run, %ld MiB over the last",
                           medianMiB({kb.begin(), kb.begin() + third}), medianMiB({kb.end() - third, kb.end()}));
  const size_t step = kTrailEvents / kMemorySampleEvents;
  if (kb.size() < step) return trail;
  trail += engine::formatString(" (every %d events:", kTrailEvents);
  // Index 19 is the sample taken after 20000 drawn steps, index 39 the one after 40000.
  for (size_t i = step - 1; i < kb.size(); i += step) trail += engine::formatString(" %ld", kb[i] / 1024);
  return trail + ")";
}

// Walks the tree depth first. A hidden node ends its branch, since its children are not shown
// either; a widget that takes no touch is passed over, but its children are still searched.
void collectWidgets(const engine::Node* node, std::vector<Exerciser::Target>& out) {
  if (!node->isVisible()) return;
  if (const auto* widget = dynamic_cast<const engine::Widget*>(node)) {
    if (widget->isTouchEnabled()) {
      const engine::Size size = widget->getContentSize();
      const Vec2 a = widget->convertToWorldSpace(Vec2()),
                 b = widget->convertToWorldSpace(Vec2(size.width, size.height));
      // A negative scale can put the second corner left of or below the first; the smaller
      // coordinate and the absolute difference keep the box's size positive.
      const engine::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
      out.push_back({widget->getWorldCenter(), box, widget->isEnabled()});
    }
  }
  for (const engine::Node* child : node->getChildren()) collectWidgets(child, out);
}

// Picks nodes by their name, under the same rule for hidden branches.
void collectEnemies(const engine::Node* node, std::vector<Vec2>& out) {
  if (!node->isVisible()) return;
  if (node->getName() == GameObject::kObjectNodeName) out.push_back(node->getWorldCenter());
  for (const engine::Node* child : node->getChildren()) collectEnemies(child, out);
}
}  // namespace

Exerciser::Exerciser(ScriptRunner& runner, Harness& harness, DesktopHost& host, ExerciseInvariants& invariants)
    : runner_(runner), harness_(harness), host_(host), invariants_(invariants) {}

// The second number in statm is the resident size in pages: 500 pages of 4096 bytes give 2000 KiB.
// A result of 0 leaves the baseline at 0, and checkMemory() then applies no limit.
long Exerciser::residentKb() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  long size = 0, resident = 0;
  const bool read = std::fscanf(file, "%ld %ld", &size, &resident) == 2;
  std::fclose(file);
  return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

bool Exerciser::run(uint32_t seed, int events, const std::string& replayPath, std::string& error) {
  random_.seed(seed);
  figures_ = Figures();
  repeat_.clear();
  const std::string header = "# Exerciser run of seed " + std::to_string(seed) + ", " + std::to_string(events) +
                             " events: the steps that ran, as they ran.\n"
                             "# Replay from an empty data folder: tavisu --headless --script FILE --data-dir DIR\n"
                             "# A file that ends without a verdict line ended in a crash at its last step.\n";
  // Opened before logging and echo are turned off, so this early return has nothing to restore.
  if (!replay_.open(replayPath, header)) return error = "cannot write the replay script " + replayPath, false;
  engine::setLogToStderr(false);
  runner_.setEcho(false);
  const auto start = std::chrono::steady_clock::now();
  // The invariants' counters may already have moved before this run, so the figures are
  // differences from these values.
  const long startFrames = invariants_.frames();
  const int startCleared = invariants_.stagesCleared(), startFailed = invariants_.stagesFailed();
  // These go through runStep() so that the replay starts with them too. The seed comes first, so
  // draws made during loading follow it; the chain stops at the first failure.
  bool passed = runStep("seed " + std::to_string(seed), error) && runStep(kLoadingWait, error) &&
                runStep("invariants on", error) && runStep(kStartClock, error);
  // The setup steps do not count as events, so a failure among them is reported as event 0.
  figures_.events = figures_.refused = 0;
  // Counts draws, not steps that ran: of 100 draws with 3 refused, 97 end up in `events` and 3 in
  // `refused`.
  for (int i = 0; passed && i < events; ++i) {
    passed = runStep(nextStep(), error);
    if (passed && (i + 1) % kMemorySampleEvents == 0) passed = checkMemory(error);
  }
  // One more sample at the end, so that a run of under 1000 draws is measured as well.
  if (passed) passed = checkMemory(error);
  // The figures are filled in before the branch below, because summary() reads them for the
  // closing line.
  figures_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures_.frames = invariants_.frames() - startFrames;
  figures_.scenes = invariants_.scenesShown();
  figures_.cleared = invariants_.stagesCleared() - startCleared;
  figures_.failed = invariants_.stagesFailed() - startFailed;
  // Restored on success and failure alike, before the game's last lines are printed.
  runner_.setEcho(true);
  engine::setLogToStderr(true);
  if (!passed) {
    std::fprintf(stderr, "exercise: the last lines the game logged:\n");
    for (const std::string& line : invariants_.recentLog()) std::fprintf(stderr, "  %s\n", line.c_str());
    // Written before `error` gains the seed and the replay's path, which the script itself has no
    // need of.
    replay_.close("# violation at event " + std::to_string(figures_.events) + ": " + error);
    error = "seed " + std::to_string(seed) + ", event " + std::to_string(figures_.events) + ": " + error +
            " (replay: " + replayPath + ")";
  } else {
    replay_.close("# " + summary(seed));
  }
  return passed;
}

// False ends the run. A refused step returns true so that the loop draws on, though it counts as
// refused and not as an event.
bool Exerciser::runStep(const std::string& step, std::string& error) {
  replay_.begin(step);
  const bool ran = runner_.runText(step, "exercise") == 0;
  // Read after the step has run, since a step can finish in good order and still leave a violation
  // behind.
  const std::string& violation = invariants_.violation();
  // Waits that run out are faults of the game (a loading screen that never hands over), and
  // stay in the replay like a violation; other refusals come before the step acts: it leaves
  // the replay and is drawn again.
  const bool waitRanOut = !ran && violation.empty() && step.compare(0, 5, "until") == 0;
  if (!ran && violation.empty() && !waitRanOut) {
    replay_.drop();
    ++figures_.refused;
    return true;
  }
  ++figures_.events;
  // At most one of these two applies: a wait counts as run out only while there is no violation.
  if (!violation.empty()) error = violation;
  if (waitRanOut) error = runner_.lastFailure();
  return ran && violation.empty();
}

bool Exerciser::checkMemory(std::string& error) {
  const long kb = residentKb();
  if (kb > figures_.peakRssKb) figures_.peakRssKb = kb;
  figures_.rssKb.push_back(kb);
  // Set once, at the first sample with enough events behind it. Growth is measured from here and
  // not from the start, when the game is still loading what it keeps.
  if (figures_.baselineRssKb == 0 && figures_.events >= kBaselineEvents) figures_.baselineRssKb = kb;
  // With a baseline of 307200 KiB the run fails above 831488 KiB.
  if (figures_.baselineRssKb > 0 && kb > figures_.baselineRssKb + kMemoryHeadroomKb) {
    error = engine::formatString("memory grew from %ld to %ld KiB", figures_.baselineRssKb, kb);
    return false;
  }
  return true;
}

// Meant for after run(), which fills the figures it reads. The baseline is left out when the run
// was too short to take one.
std::string Exerciser::summary(uint32_t seed) const {
  std::string scenes;
  for (const std::string& scene : figures_.scenes) scenes += " " + scene;
  const double rate = figures_.seconds > 0 ? figures_.events / figures_.seconds : 0;
  const std::string baseline =
      figures_.baselineRssKb > 0
          ? engine::formatString("%ld MiB after %d events, ", figures_.baselineRssKb / 1024, kBaselineEvents)
          : std::string();
  const std::string trail = memoryTrail(figures_.rssKb);
  return engine::formatString(
      "exercise: seed %u: %d events (%d refused), %ld frames in %.1f s (%.0f events/s); %zu scenes:%s; stage plays "
      "ended %d cleared, %d failed; resident memory %sat most %ld MiB%s",
      seed, figures_.events, figures_.refused, figures_.frames, figures_.seconds, rate, figures_.scenes.size(),
      scenes.c_str(), figures_.cleared, figures_.failed, baseline.c_str(), figures_.peakRssKb / 1024, trail.c_str());
}

// The order of the tests matters: a pending repeat goes first, then the states in which ordinary
// input makes little sense (background, loading, an overlay), and the weighted draw comes last.
std::string Exerciser::nextStep() {
  // Emptied as it is returned, so a tap is repeated once and not for ever.
  if (!repeat_.empty()) return std::exchange(repeat_, std::string());
  // The clock may jump while the game is away, as when a player comes back hours later.
  if (!Harness::isForeground()) return chance(80) ? "foreground" : clockJump();
  if (harness_.runningSceneClass() == "LogoScene") return kLoadingWait;
  const std::string overlay = overlayStep();
  if (!overlay.empty()) return overlay;
  // Each limit is the end of a band: 55 in 100 are touches, the next 8 keys, then 3 wheel turns,
  // 16 waits, and so on. Rolls from 92 up are touches too, as are 89 to 91 when no text can be
  // typed.
  const int roll = below(100);
  if (roll < 55) return touchStep();
  if (roll < 63) return std::string("key ") + kKeys[below(6)];
  if (roll < 66) return engine::formatString("wheel %d %s", below(11) - 5, point(randomPoint(false)).c_str());
  if (roll < 82)
    return chance(70) ? engine::formatString("frames %d", 1 + below(60)) : "wait " + std::to_string(1 + below(4));
  if (roll < 85) return "background";
  if (roll < 87) return clockJump();
  if (roll < 89) return openStep();
  if (roll < 92 && (host_.textField().isVisible() || engine::TextInputFocus::hasFocus())) {
    return "type " + quoted(kWords[below(6)]);
  }
  return touchStep();
}

// An empty result means that nothing lies over the game, and nextStep() goes on to its own draw. A
// playing video is looked for first, then an ad, then a dialog.
std::string Exerciser::overlayStep() {
  if (host_.video().isPlaying()) {
    const char* const ends[] = {"video watch", "video skip", "video fail", "frames 30", "key escape"};
    return ends[below(5)];
  }
  if (host_.ads().isOverlayShown()) return chance(85) ? "ad close" : "key escape";
  if (const auto& dialog = host_.dialogs().current()) {
    // A dialog without buttons must be caught here, as below(0) would divide by zero.
    if (chance(20) || dialog->buttons.empty()) return chance(50) ? "key enter" : "key escape";
    return "answer " + quoted(dialog->buttons[below(static_cast<int>(dialog->buttons.size()))].label);
  }
  return "";
}

// In play, strokes take 25 rolls in 100 and drags 5; on other scenes strokes take 10 and drags 20.
// The other bands are the same everywhere.
std::string Exerciser::touchStep() {
  const bool play = harness_.runningSceneClass() == "GameScene";
  const int roll = below(100);
  if (roll < 45) return tapOnWidget();
  if (roll < 65) return "tap " + point(randomPoint(false));
  if (roll < (play ? 90 : 75)) return strokeStep(false);
  if (roll < 95) return strokeStep(true);
  if (roll < 97) return "hold " + point(randomPoint(false)) + " " + std::to_string(1 + below(3));
  return fingersStep();
}

std::string Exerciser::fingersStep() {
  // Two buttons pressed together, or a button pressed while the other finger is on the field.
  const std::vector<Target> targets = widgetTargets(true);
  auto aim = [&]() {
    // The empty list is tested first, so the index below has something to choose from. Both
    // fingers may end up on the same widget.
    if (targets.empty() || chance(30)) return randomPoint(harness_.runningSceneClass() == "GameScene");
    return targets[below(static_cast<int>(targets.size()))].centre;
  };
  const Vec2 first = aim(), second = aim();
  return "fingers " + point(first) + " " + point(second) + " " + std::to_string(1 + below(30));
}

// Rolls 0 to 14 miss the widget on purpose, 15 to 84 tap its centre once and 85 to 99 tap it
// twice.
std::string Exerciser::tapOnWidget() {
  // Mostly the buttons that take a touch; now and then any shown one, greyed ones too.
  const std::vector<Target> targets = widgetTargets(chance(80));
  if (targets.empty()) return "tap " + point(randomPoint(false));
  const Target& target = targets[below(static_cast<int>(targets.size()))];
  const int roll = below(100);
  const std::string step = "tap " + point(roll < 15 ? besideOf(target.box) : target.centre);
  // The same tap again at once: a second press of a button that the first greyed or took away.
  if (roll >= 85) repeat_ = step;
  return step;
}

// With a left edge at 100 and a gap of 10, case 0 gives x = 90 and a height somewhere along that
// edge.
Vec2 Exerciser::besideOf(const engine::Rect& box) {
  // A few points past one of its edges, as a finger that misses a popup's button.
  const float gap = static_cast<float>(1 + below(24));
  // The 1 added takes in the far edge, and keeps below() from a zero when the box is narrower than
  // a point.
  const float alongX = box.getMinX() + static_cast<float>(below(static_cast<int>(box.size.width) + 1));
  const float alongY = box.getMinY() + static_cast<float>(below(static_cast<int>(box.size.height) + 1));
  switch (below(4)) {
    case 0:
      return Vec2(box.getMinX() - gap, alongY);
    case 1:
      return Vec2(box.getMaxX() + gap, alongY);
    case 2:
      return Vec2(alongX, box.getMinY() - gap);
    default:
      return Vec2(alongX, box.getMaxY() + gap);
  }
}

// Judges a widget by its centre, where taps are aimed: one that is partly off the screen stays
// while its centre is on it. Without a running scene the list is empty, and callers fall back on
// random points.
std::vector<Exerciser::Target> Exerciser::widgetTargets(bool enabledOnly) const {
  std::vector<Target> targets;
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene) collectWidgets(scene, targets);
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  std::vector<Target> onScreen;
  for (const Target& t : targets) {
    const Vec2& p = t.centre;
    if ((t.enabled || !enabledOnly) && p.x >= 0 && p.y >= 0 && p.x <= screen.width && p.y <= screen.height) {
      onScreen.push_back(t);
    }
  }
  return onScreen;
}

std::string Exerciser::strokeStep(bool drag) {
  const bool inField = harness_.runningSceneClass() == "GameScene";
  if (drag) {
    return "drag " + point(randomPoint(inField)) + " " + point(randomPoint(inField)) + " " +
           std::to_string(1 + below(15));
  }
  // With no enemy shown the helper returns "", and a free stroke is drawn instead.
  if (inField && chance(30)) {
    const std::string across = strokeAcrossEnemy();
    if (!across.empty()) return across;
  }
  std::string step = "stroke";
  Vec2 at = randomPoint(inField);
  // 2 to 9 points, each at most 80 from the last on either axis: from x = 300 the next lies
  // between 220 and 380.
  const int count = 2 + below(8);
  for (int i = 0; i < count; ++i) {
    step += " " + point(at);
    at = at + Vec2(static_cast<float>(below(161) - 80), static_cast<float>(below(161) - 80));
  }
  return step;
}

std::string Exerciser::strokeAcrossEnemy() {
  // A line through a gimmick's place, across the track a moving one follows.
  std::vector<Vec2> enemies;
  if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) collectEnemies(scene, enemies);
  if (enemies.empty()) return "";
  const Vec2 through = enemies[below(static_cast<int>(enemies.size()))];
  const float angle = static_cast<float>(below(360)) * 3.14159265f / 180;
  // Half the line's length, 40 to 199. At angle 0 and reach 100, an enemy at (300, 400) gets a
  // stroke from (200, 400) through its centre to (400, 400).
  const float reach = static_cast<float>(40 + below(160));
  const Vec2 half(std::cos(angle) * reach, std::sin(angle) * reach);
  return "stroke " + point(through - half) + " " + point(through) + " " + point(through + half);
}

// Both ends of a range can be drawn: a band from 200 to 800 gives any whole height from 200 to
// 800. An empty band falls through to the full height of the screen.
Vec2 Exerciser::randomPoint(bool inField) {
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  const float x = static_cast<float>(below(static_cast<int>(screen.width) + 1));
  if (inField) {
    const SolutionFile::Field field = SolutionFile::Field::current();
    const int low = static_cast<int>(field.bandBottom), high = static_cast<int>(field.bandTop);
    if (high > low) return Vec2(x, static_cast<float>(low + below(high - low + 1)));
  }
  return Vec2(x, static_cast<float>(below(static_cast<int>(screen.height) + 1)));
}

std::string Exerciser::openStep() {
  // Random input alone seldom reaches the later screens (a draw needs a lesson, a stage its
  // clears); now and then the run jumps there by name.
  const char* const screens[] = {"title", "stage_select", "character_select", "gacha", "scode", "setting", "credit"};
  // Picks 0 to 6 index the seven names above, 7 and 8 open a stage from 1 to 36, and 9 opens the
  // event. A longer list needs these limits moved.
  const int pick = below(10);
  if (pick < 7) return std::string("open ") + screens[pick];
  if (pick < 9) return "open stage " + std::to_string(1 + below(36));
  return "open event 1";
}

std::string Exerciser::clockJump() {
  // Mostly forward, as days pass between plays; now and then back, as a player sets the clock.
  const long steps[] = {60, 3600, 6 * 3600, 86400, 3 * 86400, -3600};
  const std::time_t to = static_cast<std::time_t>(engine::Clock::now() + steps[below(6)]);
  std::tm local{};
  localtime_r(&to, &local);
  char text[32];
  // Written as an absolute time in the form of kStartClock, so a replay sets the same time however
  // long its own frames took. The text needs 20 of the 32 bytes, its end included.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string("clock ") + text;
}
