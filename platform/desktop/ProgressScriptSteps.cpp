/*
 * Adds a script check that a stage or event is displayed as cleared on the stage select pages. It
 * reads the nodes on screen rather than saved progress: the id becomes a tag, the tag finds the
 * cell's button under the page view, and the button's name tells its state.
 */
#include "ProgressScriptSteps.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Harness.h"
#include "Menu/StageSelectRules.h"
#include "ScriptRunner.h"
#include "scene/Node.h"

using Args = std::vector<std::string>;

namespace {
// Depth first, testing a node before its children, so the outermost match wins.
engine::Node* findTagged(engine::Node* node, int tag) {
  if (!node) return nullptr;
  if (node->getTag() == tag) return node;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* found = findTagged(child, tag)) return found;
  }
  return nullptr;
}

// Shown within its page: pages that are not turned to are still laid out in the page view.
bool visibleUpTo(const engine::Node* node, const engine::Node* top) {
  // Stops below `top`, whose own visibility is not tested.
  for (; node && node != top; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool clearedStep(Harness& harness, const Args& a, std::string& error) {
  const char* usage = "usage: expect cleared stage N | expect cleared event N";
  if (a.size() != 2 || (a[0] != "stage" && a[0] != "event")) return error = usage, false;
  char* end = nullptr;
  const long id = std::strtol(a[1].c_str(), &end, 10);
  // An empty text would pass the end test, hence its own check. "12x" stops at the x, and a number
  // too large for long is clamped by strtol and then fails the range.
  if (a[1].empty() || *end != '\0' || id < 1 || id > 100000) return error = usage, false;
  const bool event = a[0] == "event";
  const std::string name = a[0] + " " + a[1];
  const char* viewPath = event ? "//page_view_event" : "//page_view";
  engine::Node* view = harness.findNode(viewPath);
  if (!view) return error = std::string("no ") + viewPath + " (running " + harness.runningSceneClass() + ")", false;
  const int tag = StageSelectRules::tagOfStage(event ? StageType::kEvent : StageType::kNormal, static_cast<int>(id));
  engine::Node* button = findTagged(view, tag);
  if (!button) return error = "no cell of " + name + " on the stage select pages", false;
  // The name alone is not enough; a hidden button_clear also fails.
  if (button->getName() != "button_clear" || !visibleUpTo(button, view)) {
    return error = name + " is not shown cleared (its cell shows " + button->getName() + ")", false;
  }
  return true;
}
}  // namespace

void registerProgressScriptSteps(ScriptRunner& runner, Harness& harness) {
  runner.registerStep("expect cleared",
                      [&harness](const Args& a, std::string& error) { return clearedStep(harness, a, error); });
}
