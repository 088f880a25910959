#pragma once
#include <functional>
#include <vector>

struct UserStatus;

namespace engine {
class Node;
}

// The three switches of the settings screen: a check box each, bound to a user-status field.
class SettingSwitches {
 public:
  struct Switch {
    const char* path;
    bool UserStatus::*field;
  };
  // Music, notifications, effects.
  static const std::vector<Switch>& all();
  // Sets each box from its field and listens to it: a change plays the tap, writes the field,
  // marks the user status dirty and calls `apply` with the switch (the scene applies volumes).
  static void bind(engine::Node* root, std::function<void(const Switch&)> apply);
};
