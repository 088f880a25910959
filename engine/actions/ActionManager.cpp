/*
 * Keeps the list of running actions and steps them in the order they were added. Each live entry
 * holds one reference to its action, taken in addAction and given back when the entry is marked
 * removed or the manager is destroyed. Removal only marks entries while update() is running;
 * purge() erases them afterwards, so callbacks may add or remove actions during a step.
 */
#include "actions/ActionManager.h"

#include <algorithm>
#include <unordered_set>

#include "actions/Action.h"
#include "base/Invariant.h"

namespace engine {

ActionManager::~ActionManager() {
  for (auto& e : entries_) {
    if (!e.removed) e.action->release();
  }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // An entry already marked removed does not count, so a callback can remove an action and add it
  // again within one update.
  ENGINE_INVARIANT(
      std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.action == action && !e.removed; }),
      "ActionManager: an action is added while it already runs");
  // Only the action is retained here, not the target. The action starts at once, even when it is
  // added paused.
  action->retain();
  entries_.push_back(Entry{target, action, paused, false});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (auto& e : entries_) {
    if (e.action == action && !e.removed) {
      // Marked before stop(), so that a removal from inside stop() passes this entry by. The
      // release comes last because it may destroy the action.
      e.removed = true;
      e.action->stop();
      e.action->release();
    }
  }
  if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (auto& e : entries_) {
    if (e.target == target && !e.removed) {
      e.removed = true;
      e.action->stop();
      e.action->release();
    }
  }
  if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (auto& e : entries_) {
    if (e.target == target && !e.removed && e.action->getTag() == tag) {
      e.removed = true;
      e.action->stop();
      e.action->release();
      // Ends at the first match, the one added earliest; removeAllActionsByTag takes the rest too.
      break;
    }
  }
  if (!updating_) purge();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  for (auto& e : entries_) {
    if (e.target == target && !e.removed && e.action->getTag() == tag) {
      e.removed = true;
      e.action->stop();
      e.action->release();
    }
  }
  if (!updating_) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const auto& e : entries_) {
    if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.target == target && !e.removed; }));
}

// Affects only actions already listed; one added later follows the paused argument of addAction.
void ActionManager::pauseTarget(Node* target) {
  for (auto& e : entries_) {
    if (e.target == target) e.paused = true;
  }
}

void ActionManager::resumeTarget(Node* target) {
  for (auto& e : entries_) {
    if (e.target == target) e.paused = false;
  }
}

void ActionManager::update(float dt) {
  updating_ = true;
  // The count is fixed up front, so actions added by callbacks wait for the next update. Entries
  // are reached by index because such an add can reallocate the list.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].paused) continue;
    Action* action = entries_[i].action;
    action->retain();  // a callback inside may remove it
    action->step(dt);
    // If the callback removed the action, it has already been stopped and its list reference
    // released; doing so again would release it twice.
    if (!entries_[i].removed && action->isDone()) {
      entries_[i].removed = true;
      action->stop();
      action->release();
    }
    action->release();
  }
  updating_ = false;
  // Must follow the loop, since erasing shifts the indexes it uses.
  purge();
  if (kInvariantsChecked) checkList();
}

void ActionManager::checkList() const {
  std::unordered_set<const Action*> actions;
  for (const Entry& e : entries_) {
    ENGINE_INVARIANT(!e.removed, "ActionManager: a removed action is still listed");
    // insert() reports false in second when the action was already in the set.
    ENGINE_INVARIANT(actions.insert(e.action).second, "ActionManager: an action is listed twice");
  }
}

void ActionManager::purge() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                 entries_.end());
}

}  // namespace engine
