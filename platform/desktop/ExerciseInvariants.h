#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "base/Geometry.h"

class GameManager;
class Harness;
namespace engine {
class Scene;
}

// What must hold after every frame of any play, whatever the input (the exerciser's random one
// or a replayed script): the coins change only by a rule the log names and never go below
// zero (a restart keeps them), a draw is paid once per press of the draw button, a stage play shows at most one
// result and no success before its drop, scenes move only along the moves they allow, each
// save leaves a database that opens and passes its integrity check, and a screen (a popup on
// it above all) never goes long without a button that a touch reaches. Off until enable().
class ExerciseInvariants {
 public:
  explicit ExerciseInvariants(Harness& harness);
  ~ExerciseInvariants();
  ExerciseInvariants(const ExerciseInvariants&) = delete;
  ExerciseInvariants& operator=(const ExerciseInvariants&) = delete;

  // Starts checking from the state the game is in now.
  void enable();
  bool isEnabled() const { return enabled_; }
  // The next scene change is a script's jump (`open NAME`), not a move of the game.
  void allowJump() { jumpAllowed_ = true; }
  // The first violation seen since enable() ("" while none), and the frame it was seen at.
  const std::string& violation() const { return violation_; }
  long violationFrame() const { return violationFrame_; }
  long frames() const { return frames_; }
  // The last lines the game logged since enable(), oldest first.
  const std::deque<std::string>& recentLog() const { return recentLog_; }
  // Every scene class shown so far.
  const std::set<std::string>& scenesShown() const { return scenes_; }
  // Stage plays that ended in success and in failure so far.
  int stagesCleared() const { return cleared_; }
  int stagesFailed() const { return failed_; }

  // Whether a scene of class `to` may follow one of class `from` (a restart aside).
  static bool isAllowedMove(const std::string& from, const std::string& to);
  // "coins: +50 clear reward -> 350": the change and the balance after it; false for other lines.
  static bool readLedgerLine(const std::string& line, int& delta, std::string& rule, int& balance);

 private:
  void afterFrame();
  void touched(int pointer, bool began, const engine::Vec2& p);
  void fail(const std::string& what);
  void checkCoins(GameManager& model, bool restarted);
  void checkResult(engine::Scene* running);
  void checkMove(bool restarted);
  void checkSave();
  void checkWayOn();
  bool onDrawButton(const engine::Vec2& p) const;

  Harness& harness_;
  bool enabled_ = false;
  std::string violation_;
  long violationFrame_ = -1;
  long frames_ = 0;
  // The ledger: changes logged since the last frame's check.
  int loggedDelta_ = 0;
  std::string loggedRules_;
  int drawsLogged_ = 0;
  bool restartLogged_ = false;
  bool jumpAllowed_ = false;
  int coinsAtRestart_ = -1;  // the balance a restart left, until the new game has loaded
  int coins_ = 0;
  // Presses of the draw button not yet paid for: a touch that begins there and ends there.
  // The pointers down that began on it.
  std::set<int> pressesBegun_;
  int drawPresses_ = 0;
  // The stage play on screen: its scene, whether its ball was dropped, its results.
  const engine::Scene* play_ = nullptr;
  bool dropped_ = false;
  bool resultShown_ = false;
  int results_ = 0;
  int cleared_ = 0, failed_ = 0;
  std::string shownClass_;
  std::set<std::string> scenes_;
  std::string savePath_;
  int64_t saveTime_ = 0;  // the database file's change time (ns) and size at the last check
  int64_t saveSize_ = -1;
  long framesWithoutWayOn_ = 0;
  std::deque<std::string> recentLog_;
};
