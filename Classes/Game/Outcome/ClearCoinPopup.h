#pragma once
#include <functional>

#include "Manager/UserRecords.h"

class SceneVane;
class StageOutcome;
namespace engine {
class Node;
}

// The coin count-up that follows a clear with new coins: slot by slot on a normal stage, a
// one-second counter on an event stage. Owned by the result, which the scene owns.
class ClearCoinPopup {
 public:
  using Next = std::function<void()>;
  static constexpr const char* kLayout = "game_popup_coin_get.csb";
  static constexpr const char* kCoinLayout = "game_popup_coin.csb";
  static constexpr const char* kEventLayout = "game_popup_coin_get_event.csb";
  static constexpr const char* kEventName = "popupCoinGetEvent";
  static constexpr int kSlots = 3;

  // `balanceShown`: the balance before this clear's rewards.
  ClearCoinPopup(SceneVane* scene, const StageOutcome& outcome, CoinFlags coinStates, int balanceShown);

  // Runs the popup for the stage's kind; `next` when it has gone.
  void showCoinPopup(Next next);
  void showEventCoinPopup(Next next);
  void updateEventCoinPopup(Next next);

  int getCoinBalanceShown() const { return coinBalanceShown; }
  int getCoinPopupIndex() const { return coinPopupIndex; }
  int getEventCoinCounter() const { return eventCoinCounter; }
  float getEventCoinStepSeconds() const { return eventCoinStepSeconds; }

 private:
  bool isNewSlot(int slot) const;
  // Handles slot `slot` and the ones after it; the popup closes after the last.
  void stepSlot(engine::Node* popup, int slot, Next next);
  void showBalance(engine::Node* popup) const;
  void showEventCounter(engine::Node* popup) const;

  SceneVane* scene;
  const StageOutcome& outcome;
  CoinFlags coinStates;
  int newCoinCount = 0;
  int coinBalanceShown = 0;
  int coinPopupIndex = 1;
  int eventCoinsBefore = 0;
  int eventCoinCounter = 0;
  int eventCoinTotal = 0;
  float eventCoinStepSeconds = 0.f;
};
