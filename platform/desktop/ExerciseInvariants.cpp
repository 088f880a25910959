/*
 * Watches a running game frame by frame and keeps the first rule it sees broken, with the frame
 * number. Between frames a log sink adds up the coin changes and draws that the ledger lines name,
 * while a touch observer counts finished presses of the draw button. At the end of the frame
 * afterFrame() compares these tallies and the scene on screen with what the previous frame left,
 * then stores the new state as the next baseline. enable() must run first: it takes the starting
 * baseline, and until then both harness callbacks return at once.
 */
#include "ExerciseInvariants.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <vector>

#include "Database/DatabaseConnection.h"
#include "Database/sqliteDAO.h"
#include "Game/GameScene.h"
#include "Harness.h"
#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"
#include "ui/Button.h"
#include "ui/PopupShade.h"
#include "ui/Widget.h"

namespace {
constexpr char kDrawButton[] = "//button_gacha";
// What the shell logs when it launches the game again in its process.
constexpr char kRestartLine[] = "tavisu: restarting the game";
constexpr size_t kRecentLines = 40;
// Longer than any animation or wait the game makes a player sit through without a button.
constexpr long kWayOnFrames = 20 * 60;
// Must divide kWayOnFrames: checkWayOn() adds this step and tests for equality, so 1200 is reached
// after exactly 120 checks.
constexpr long kWayOnCheckFrames = 10;

// A popup is up somewhere in the scene: nothing beneath it should take a touch.
bool showsPopup(const engine::Node* node) {
  // An invisible node hides its whole subtree, so a popup kept ready under a hidden parent does
  // not count.
  if (!node || !node->isVisible()) return false;
  if (node->getName().compare(0, 5, "popup") == 0) return true;
  for (const engine::Node* child : node->getChildren()) {
    if (showsPopup(child)) return true;
  }
  return false;
}

// Returns "" for a sound database, otherwise the end of a sentence that checkSave() starts with
// "after a save the database".
std::string integrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  if (DatabaseConnection::open(path, &db, DatabaseConnection::Mode::kProbe) != SQLITE_OK) {
    return "it does not open with the game's key";
  }
  DBRows rows;
  {
    // The inner block destroys the statement before the connection it was prepared on is closed;
    // the rows outlive both.
    SqlStatement check(db, "PRAGMA integrity_check;");
    if (!check.ok() || !check.readRows(&rows, 0)) rows.clear();
  }
  DatabaseConnection::close(db);
  // A failed read was cleared to no rows above, so it ends here as a problem and does not pass as
  // sound.
  if (rows.size() != 1 || rows[0].size() != 1) return "its integrity check gives no answer";
  const std::string verdict = rows[0].begin()->second;
  return verdict == "ok" ? "" : "its integrity check says: " + verdict;
}

std::string sceneName(const std::string& name) { return name.empty() ? "none" : name; }

// The database file's change time (ns) and size; false while there is none.
bool statOf(const std::string& path, int64_t& time, int64_t& size) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  time = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  size = static_cast<int64_t>(info.st_size);
  return true;
}

// A shown, enabled button on the screen, drawn above the topmost popup shade, that a touch at
// its centre reaches. Other widgets (a popup's panel, a list) take touches but lead nowhere.
bool hasWayOn(engine::Scene* running, const Harness& harness) {
  const std::vector<engine::Node*> nodes = engine::Node::inDrawOrder(running);
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {  // topmost first
    if (const auto* shade = dynamic_cast<const engine::PopupShade*>(*it)) {
      // Nodes come topmost first, so a shade that takes touches ends the search: the buttons still
      // to come lie beneath it. A shade that takes none is passed over.
      if (shade->acceptsTouch(engine::Vec2())) return false;
      continue;
    }
    const auto* button = dynamic_cast<const engine::Button*>(*it);
    if (!button) continue;
    const engine::Vec2 centre = button->getWorldCenter();
    const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= screen.width && centre.y <= screen.height;
    if (onScreen && button->acceptsTouch(centre) && harness.coverAt(centre, button).empty()) return true;
  }
  return false;
}

// What the player sees as stuck: the popup's name, or the scene's.
std::string stuckScreen(engine::Scene* running, const std::string& sceneClass) {
  const engine::Node* shade = running->findNode(std::string("//") + engine::PopupShade::kName);
  const engine::Node* popup = shade ? shade->getParent() : nullptr;
  if (popup && !popup->getName().empty()) return sceneClass + " under " + popup->getName();
  return sceneClass;
}
}  // namespace

ExerciseInvariants::ExerciseInvariants(Harness& harness) : harness_(harness) {
  // Both callbacks hold `this` and stay registered, so the harness must deliver no frame or touch
  // once this object is gone.
  harness_.addFrameEndPump([this] { afterFrame(); });
  harness_.addTouchObserver([this](int pointer, bool began, const engine::Vec2& p) { touched(pointer, began, p); });
}

ExerciseInvariants::~ExerciseInvariants() {
  // The sink writes to this object's members, so it is taken out before they go. Without enable()
  // no sink was installed and the current one is left alone.
  if (enabled_) engine::setLogSink(nullptr);
}

void ExerciseInvariants::enable() {
  // The sink goes in once only. A second enable() would otherwise wrap the sink in itself and
  // count each ledger line twice.
  if (!enabled_) {
    engine::LogSink previous = engine::setLogSink(nullptr);
    engine::setLogSink([this, previous](const std::string& line) {
      if (previous) previous(line);
      recentLog_.push_back(line);
      if (recentLog_.size() > kRecentLines) recentLog_.pop_front();
      int delta = 0, balance = 0;
      std::string rule;
      // Compares only the start of the line, without the array's terminating zero, so the shell
      // may log more after it. The flag waits for the next afterFrame().
      if (line.compare(0, sizeof kRestartLine - 1, kRestartLine) == 0) restartLogged_ = true;
      if (!readLedgerLine(line, delta, rule, balance)) return;
      // Several changes may fall in one frame: +50 and -10 leave +40 to compare with the balance.
      loggedDelta_ += delta;
      loggedRules_ += (loggedRules_.empty() ? "" : ", ") + line.substr(std::string(CoinLedger::kLinePrefix).size());
      if (rule == "draw") ++drawsLogged_;
    });
  }
  enabled_ = true;
  // A repeated enable() forgets the old violation and takes new baselines, but the frame count,
  // the cleared and failed totals and the scenes shown carry on.
  violation_.clear();
  violationFrame_ = -1;
  restartLogged_ = false;
  coinsAtRestart_ = -1;
  coins_ = GameManager::getInstance()->userStatus.coin;
  loggedDelta_ = drawsLogged_ = drawPresses_ = 0;
  pressesBegun_.clear();
  loggedRules_.clear();
  play_ = nullptr;
  const engine::Scene* shown = Harness::shownScene();
  shownClass_ = shown ? shown->getSceneClassName() : "";
  if (!shownClass_.empty()) scenes_.insert(shownClass_);
  framesWithoutWayOn_ = 0;
  savePath_ = sqliteDAO::defaultDBPath();
  // No file has a size of -1, so the first save of a new install is seen as a change and gets
  // checked.
  if (!statOf(savePath_, saveTime_, saveSize_)) saveTime_ = 0, saveSize_ = -1;
}

// With the prefix taken off, "+50 clear reward -> 350" has its first blank at 3 and its arrow at
// 16, which gives the change 50, the rule "clear reward" and the balance 350. The outputs may be
// partly written when it returns false, so use them only after true.
bool ExerciseInvariants::readLedgerLine(const std::string& line, int& delta, std::string& rule, int& balance) {
  const std::string prefix = CoinLedger::kLinePrefix;
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = line.substr(prefix.size());
  // Searching from the end lets a rule's own text contain an arrow.
  const size_t arrow = rest.rfind(" -> ");
  const size_t blank = rest.find(' ');
  // A line without a rule, such as "+50 -> 350", has its blank and its arrow at the same place and
  // is refused.
  if (arrow == std::string::npos || blank == std::string::npos || blank >= arrow) return false;
  char* end = nullptr;
  delta = static_cast<int>(std::strtol(rest.c_str(), &end, 10));
  if (end != rest.c_str() + blank) return false;
  rule = rest.substr(blank + 1, arrow - blank - 1);
  balance = static_cast<int>(std::strtol(rest.c_str() + arrow + 4, &end, 10));
  return *end == '\0';
}

bool ExerciseInvariants::isAllowedMove(const std::string& from, const std::string& to) {
  static const std::map<std::string, std::set<std::string>> moves = {
      {"LogoScene", {"TitleScene", "LogoScene"}},
      {"TitleScene", {"StageSelectScene", "GachaScene", "SCodeScene", "SettingScene"}},
      {"StageSelectScene", {"GameScene", "TitleScene", "CharacterSelectScene"}},
      {"GameScene", {"GameScene", "StageSelectScene", "TitleScene", "GachaScene"}},
      {"CharacterSelectScene", {"StageSelectScene", "GachaScene"}},
      {"GachaScene", {"StageSelectScene", "TitleScene", "CharacterSelectScene"}},
      {"SCodeScene", {"StageSelectScene", "TitleScene", "CharacterSelectScene"}},
      {"SettingScene", {"TitleScene", "CreditScene"}},
      {"CreditScene", {"SettingScene"}},
  };
  // A class without an entry may move nowhere, so a new scene needs its own row as well as a place
  // in the rows that lead to it.
  auto it = moves.find(from);
  return it != moves.end() && it->second.count(to) > 0;
}

void ExerciseInvariants::fail(const std::string& what) {
  // Later failures are often consequences of the first, so only that one and its frame are kept.
  if (!violation_.empty()) return;
  violation_ = what;
  violationFrame_ = frames_;
}

void ExerciseInvariants::touched(int pointer, bool began, const engine::Vec2& p) {
  if (!enabled_) return;
  if (began) {
    drawPresses_ = 0;  // a press that bought nothing does not pay for a later draw
    if (onDrawButton(p)) {
      pressesBegun_.insert(pointer);
    } else {
      // Clears a mark this pointer may still hold from an earlier touch whose end was never
      // reported.
      pressesBegun_.erase(pointer);
    }
  } else if (pressesBegun_.erase(pointer) > 0 && onDrawButton(p)) {
    // Counts only when the same pointer went down on the button and lifted on it. Dragging onto
    // the button leaves no mark to erase, and dragging off it uses the mark up without a press.
    ++drawPresses_;
  }
}

bool ExerciseInvariants::onDrawButton(const engine::Vec2& p) const {
  if (harness_.runningSceneClass() != "GachaScene") return false;
  const auto* button = dynamic_cast<const engine::Widget*>(harness_.findNode(kDrawButton));
  if (!button || !Harness::isShown(button) || !button->isEnabled() || !button->isTouchEnabled()) return false;
  if (showsPopup(engine::Director::getInstance()->getRunningScene())) return false;
  return button->hitTest(p);
}

void ExerciseInvariants::afterFrame() {
  if (!enabled_) return;
  ++frames_;
  GameManager* model = GameManager::getInstance();
  // Read and cleared once, then handed to both checks that need it, so a restart excuses the coins
  // and the scene change of this frame only.
  const bool restarted = restartLogged_;
  restartLogged_ = false;
  checkCoins(*model, restarted);
  checkResult(engine::Director::getInstance()->getRunningScene());
  checkMove(restarted);
  checkSave();
  checkWayOn();
}

void ExerciseInvariants::checkCoins(GameManager& model, bool restarted) {
  const int coins = model.userStatus.coin;
  // A new game reads its balance from the save; the loading scene sets a new install's. A
  // restart saved first, so the balance it hands over is the one it left.
  if (restarted) coinsAtRestart_ = coins_;
  // While loading, the balance may change without a ledger line, so it is followed but not judged.
  const bool loading = restarted || harness_.runningSceneClass() == "LogoScene";
  if (!loading && coinsAtRestart_ >= 0) {
    // Reached on the first frame past the loading scene after a restart; -1 then marks the
    // comparison as done.
    if (coins != coinsAtRestart_) {
      fail(engine::formatString("the restart changed the coins from %d to %d", coinsAtRestart_, coins));
    }
    coinsAtRestart_ = -1;
  }
  // From 300 coins with +50 logged, only 350 passes; 340 is reported with the rules the ledger
  // named.
  if (!loading && coins != coins_ + loggedDelta_) {
    fail(engine::formatString("coins went from %d to %d, but the ledger names %+d (%s)", coins_, coins, loggedDelta_,
                              loggedRules_.empty() ? "no change" : loggedRules_.c_str()));
  }
  if (coins < 0) fail(engine::formatString("coins fell below zero: %d", coins));
  for (int i = 0; i < drawsLogged_ && !loading; ++i) {
    // Each draw uses up one press, so two draws logged after a single press fail at the second. A
    // press left over stays valid in later frames until another touch begins.
    if (drawPresses_ == 0) {
      fail("a draw was charged without a press of the draw button (" + loggedRules_ + ")");
      break;
    }
    --drawPresses_;
  }
  // Taken over even after a mismatch, so one wrong change is not reported again as a new one in
  // the next frame.
  coins_ = coins;
  loggedDelta_ = drawsLogged_ = 0;
  loggedRules_.clear();
}

void ExerciseInvariants::checkResult(engine::Scene* running) {
  GameScene* play = GameScene::fromScene(running);
  if (!play) {
    play_ = nullptr;
    return;
  }
  // A different scene object means a new play, so a retry that builds another GameScene may show
  // its own result.
  if (play != play_) {
    play_ = play;
    dropped_ = resultShown_ = false;
    results_ = 0;
  }
  // Remembered for the rest of the play, since the state may have moved on by the time the popup
  // shows.
  if (play->getPlayState() == GameScene::kPlayReleased) dropped_ = true;
  const bool success = play->getChildByName("popupSuccess") != nullptr;
  const bool failure = play->getChildByName("popupFailed") != nullptr;
  const std::string stage =
      engine::formatString("%s %d", play->getIsEventStage() ? "event" : "stage", play->getStageId());
  if (success && failure) fail(stage + " shows both the success and the failure popup");
  if (success && !dropped_) fail(stage + " shows its success popup, but its ball was never dropped");
  // Counts only the frame where a popup appears, so one that stays up is a single result. If it
  // goes and one appears again in the same play, that is a second.
  if ((success || failure) && !resultShown_) {
    ++(success ? cleared_ : failed_);
    if (++results_ > 1) fail(stage + " shows a second result in one play");
  }
  resultShown_ = success || failure;
}

void ExerciseInvariants::checkMove(bool restarted) {
  const engine::Scene* shown = Harness::shownScene();
  const std::string now = shown ? shown->getSceneClassName() : "";
  if (now == shownClass_) return;
  if (!now.empty()) scenes_.insert(now);
  const bool restart = restarted && now == "LogoScene";
  const bool jump = jumpAllowed_;
  // The permission is spent by the next change of scene, even one that was allowed anyway, so it
  // cannot excuse a later move.
  jumpAllowed_ = false;
  // A change from or to no scene at all is not judged.
  if (!shownClass_.empty() && !now.empty() && !restart && !jump && !isAllowedMove(shownClass_, now)) {
    fail("the scene moved from " + sceneName(shownClass_) + " to " + sceneName(now) + ", which it does not allow");
  }
  shownClass_ = now;
}

void ExerciseInvariants::checkSave() {
  // One stat a frame: the database is opened only when a save changed it.
  int64_t time = 0, size = 0;
  if (!statOf(savePath_, time, size)) return;  // nothing saved yet
  if (time == saveTime_ && size == saveSize_) return;
  // Stored before the check, so a damaged file is opened once per change and not in every frame.
  saveTime_ = time;
  saveSize_ = size;
  const std::string problem = integrityOf(savePath_);
  if (!problem.empty()) fail("after a save the database " + problem);
}

void ExerciseInvariants::checkWayOn() {
  if (frames_ % kWayOnCheckFrames != 0) return;
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  const std::string scene = harness_.runningSceneClass();
  // The loading scene and a fade hand over by themselves; the shell's dialogs, ads and videos
  // bring their own buttons.
  const bool passing = !running || scene == "LogoScene" || dynamic_cast<engine::TransitionFade*>(running) ||
                       !harness_.coverAt(engine::Vec2(), nullptr).empty();
  // One reachable button, or one passing state, starts the count again from zero; only an unbroken
  // stretch adds up.
  if (passing || hasWayOn(running, harness_)) {
    framesWithoutWayOn_ = 0;
    return;
  }
  framesWithoutWayOn_ += kWayOnCheckFrames;
  // Equality reports each stretch once, at 1200 frames, which the message gives as 20 s at 60
  // frames a second.
  if (framesWithoutWayOn_ == kWayOnFrames) {
    fail(engine::formatString("%s has shown no button that a touch reaches for %ld s",
                              stuckScreen(running, scene).c_str(), kWayOnFrames / 60));
  }
}
