/*
 * Counts newly won coins up on a popup, one by one, and then hides it with the caller's `next` as
 * the follow-up. Ordinary stages have a slot for each coin: stepSlot animates one new slot and is
 * called again when that animation ends. Event stages show a running number instead, which
 * updateEventCoinPopup raises by calling itself again after a delay. Both paths raise the same
 * coinBalanceShown, starting from the balance given to the constructor.
 */
#include "Game/Outcome/ClearCoinPopup.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Game/Outcome/ResultPopupLayout.h"
#include "Game/Outcome/StageOutcome.h"
#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SceneVane.h"
#include "SceneBase/SoundManager.h"
#include "scene/Node.h"

namespace {
const char* const kCoinSound = "se_coin_get";

// An id missing from the map counts as not collected.
bool isCollected(const CoinFlags& coins, int id) {
  auto found = coins.find(id);
  return found != coins.end() && found->second;
}

int countCollected(const CoinFlags& coins) {
  int count = 0;
  for (const auto& coin : coins) count += coin.second ? 1 : 0;
  return count;
}

// Slots count from 1 but the layout's nodes from 0: slot 1 is "//coin_0".
std::string slotPath(int slot) { return "//coin_" + std::to_string(slot - 1); }
}  // namespace

// The parameter has been moved from by the time the new coins are counted, so the count must read
// this->coinStates, and that member must stay declared before newCoinCount.
ClearCoinPopup::ClearCoinPopup(SceneVane* scene, const StageOutcome& outcome, CoinFlags coinStates, int balanceShown)
    : scene(scene),
      outcome(outcome),
      coinStates(std::move(coinStates)),
      newCoinCount(outcome.countNewCoins(this->coinStates)),
      coinBalanceShown(balanceShown) {}

bool ClearCoinPopup::isNewSlot(int slot) const {
  return isCollected(coinStates, slot) && !isCollected(outcome.getCoinStatesAtStart(), slot);
}

void ClearCoinPopup::showBalance(engine::Node* popup) const {
  CsbUtil::attachText(popup, "//label_coin", std::to_string(coinBalanceShown));
}

void ClearCoinPopup::showCoinPopup(Next next) {
  if (outcome.isEventStage()) {
    showEventCoinPopup(std::move(next));
    return;
  }
  engine::Node* popup = ResultPopupLayout::addPopup(scene, kLayout, "");
  for (const auto& held : outcome.getCoinStatesAtStart()) {
    if (held.second)
      ResultPopupLayout::play(kCoinLayout, CsbUtil::findTarget(popup, slotPath(held.first)), "normal", nullptr);
  }
  showBalance(popup);
  // The animation's callback holds the popup weakly, so a popup removed in the meantime is not
  // stepped.
  engine::WeakRef<engine::Node> weak(popup);
  ResultPopupLayout::play(kLayout, popup, "show", scene->whileAlive([this, weak, next] {
    if (engine::Node* shown = weak.get()) stepSlot(shown, 1, next);
  }));
}

// Handles one new slot per call and leaves the rest to the callback. With slots 2 and 3 new and a
// balance of 10, the first call skips slot 1, shows 11 and animates slot 2; the callback resumes
// at slot 3 and shows 12; the last call finds no slot left and hides the popup.
void ClearCoinPopup::stepSlot(engine::Node* popup, int slot, Next next) {
  for (; slot <= kSlots; ++slot) {
    if (!isNewSlot(slot)) continue;
    SoundManager::playSE(kCoinSound);
    ++coinBalanceShown;
    showBalance(popup);
    ++coinPopupIndex;
    engine::Node* coin = CsbUtil::findTarget(popup, slotPath(slot));
    if (!coin) continue;  // no slot to animate: count it and go on
    engine::WeakRef<engine::Node> weak(popup);
    ResultPopupLayout::play(kCoinLayout, coin, "show", scene->whileAlive([this, weak, slot, next] {
      if (engine::Node* shown = weak.get()) stepSlot(shown, slot + 1, next);
    }));
    return;
  }
  ResultPopupLayout::hideAndRemove(kLayout, popup, scene->whileAlive(next ? next : Next([] {})));
}

void ClearCoinPopup::showEventCounter(engine::Node* popup) const {
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", eventCoinCounter, eventCoinTotal);
  CsbUtil::attachText(popup, "//label_coin_get", text);
  showBalance(popup);
}

void ClearCoinPopup::showEventCoinPopup(Next next) {
  eventCoinsBefore = eventCoinCounter = countCollected(outcome.getCoinStatesAtStart());
  // Spreads the steps over one second whatever the number of coins: 4 new coins give 0.25 s each.
  // The test avoids dividing by zero when there are none.
  eventCoinStepSeconds = newCoinCount > 0 ? 1.f / static_cast<float>(newCoinCount) : 0.f;
  const auto& events = GameManager::getInstance()->stageEvents;
  auto event = events.find(outcome.getStage().id);
  eventCoinTotal = event == events.end() ? 0 : event->second.coin;
  engine::Node* popup = ResultPopupLayout::addPopup(scene, kEventLayout, kEventName);
  showEventCounter(popup);
  ResultPopupLayout::play(kEventLayout, popup, "show", scene->whileAlive([this, next] { updateEventCoinPopup(next); }));
}

void ClearCoinPopup::updateEventCoinPopup(Next next) {
  engine::Node* popup = scene->getChildByName(kEventName);
  // The popup is looked up by name at each step because it may have gone since the last one;
  // `next` then runs at once, so the caller still gets its turn.
  if (!popup) {
    if (next) next();
    return;
  }
  ++eventCoinCounter;
  ++coinBalanceShown;
  // With 3 coins held before and 2 new ones, successive calls reach 4, 5 and 6; 6 is above 3 + 2,
  // so the third call closes the popup. With no new coins the first call closes it.
  if (eventCoinCounter > eventCoinsBefore + newCoinCount) {
    ResultPopupLayout::hideAndRemove(kEventLayout, popup, scene->whileAlive(next ? next : Next([] {})));
    return;
  }
  SoundManager::playSE(kCoinSound);
  showEventCounter(popup);
  ResultPopupLayout::runAfter(scene, eventCoinStepSeconds, [this, next] { updateEventCoinPopup(next); });
}
