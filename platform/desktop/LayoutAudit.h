#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

// What a person would find wrong with the screen shown, from its node tree: a button, label or
// cell that is shown but lies off the visible design area; two things that take touches on top
// of each other (the shell's banner and icon ads count as such); a label on a button it does not
// belong to. Only what can be reached counts: what lies under a modal layer (a popup's shade, a
// shell dialog) is left out, and so is what a scrolling list or page has clipped away.
class LayoutAudit {
 public:
  // One line for each fault found under `scene` (the running scene), naming the nodes.
  static std::vector<std::string> check(engine::Node* scene);
};
