#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame. Holds a reference to each action, not to targets:
// a node stops its actions when it is cleaned up or destroyed.
class ActionManager {
 public:
  ~ActionManager();
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void update(float dt);

 private:
  struct Entry {
    Node* target;
    Action* action;
    bool paused;
    bool removed;
  };
  void purge();
  // Debug builds, after each frame: nothing removed left, each action once.
  void checkList() const;
  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace engine
