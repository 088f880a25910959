/*
 * Finds layout nodes by path and changes or animates them, and converts the text and colour
 * strings used for that. The setters go through withTarget, which calls its change function only
 * when findTarget returns a node. The animation helpers build a timeline from the layout file,
 * stop what the node is running and then start the new one. Text passes through strReplace before
 * it reaches a label, and colours before they are parsed.
 */
#include "SceneBase/CsbUtil.h"

#include <cstdlib>

#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

// The change runs before this returns and is not kept, so callers may capture their locals by
// reference.
void withTarget(engine::Node* root, const std::string& path, const std::function<void(engine::Node*)>& change) {
  if (engine::Node* target = CsbUtil::findTarget(root, path)) change(target);
}

}  // namespace

void CsbUtil::playCsbAnimation(const std::string& file, engine::Node* node, const std::string& name, bool loop,
                               LastFrameCallback onLastFrame) {
  if (!node) return;
  engine::LayoutReader& reader = engine::LayoutReader::getInstance();
  engine::ActionTimeline* timeline = reader.createTimeline(file);
  // An empty name plays by frame number from frame 0 instead of looking up a named animation.
  if (name.empty()) {
    timeline->gotoFrameAndPlay(0, loop);
  } else {
    timeline->play(name, loop);
  }
  timeline->setLastFrameCallFunc(std::move(onLastFrame));
  // This stops every action on the node, not only timelines, so any delay or movement that must
  // survive has to be started after this call.
  node->stopAllActions();  // a new animation replaces the old one on the same node
  if (name == "show") {
    // The entrance starts from the file's first frame, whatever an interrupted exit left behind.
    engine::ActionTimeline* firstFrame = reader.createTimeline(file);
    // Start and end are both frame 0, so this extra timeline only applies the first frame's
    // values. It is run before the named one.
    firstFrame->gotoFrameAndPlay(0, 0, false);
    node->runAction(firstFrame);
  }
  node->runAction(timeline);
}

void CsbUtil::playCsbAnimationByFrame(const std::string& file, engine::Node* node, int startFrame, int endFrame,
                                      bool loop, LastFrameCallback onLastFrame) {
  if (!node) return;
  engine::ActionTimeline* timeline = engine::LayoutReader::getInstance().createTimeline(file);
  timeline->gotoFrameAndPlay(startFrame, endFrame, loop);
  timeline->setLastFrameCallFunc(std::move(onLastFrame));
  // Same replacement rule as in playCsbAnimation, but without the first-frame reset.
  node->stopAllActions();
  node->runAction(timeline);
}

void CsbUtil::playTargetCsbAnimation(const std::string& file, engine::Node* root, const std::string& path,
                                     const std::string& name, bool loop, LastFrameCallback onLastFrame) {
  if (engine::Node* target = findTarget(root, path)) playCsbAnimation(file, target, name, loop, std::move(onLastFrame));
}

engine::Node* CsbUtil::findTarget(engine::Node* root, const std::string& path) {
  return root ? root->findNode(path) : nullptr;
}

void CsbUtil::setTargetOpacity(engine::Node* root, const std::string& path, float opacity) {
  // The factor is expected in 0..1; a larger one wraps in the byte: 1.5 gives 382, kept as 126.
  const auto byte = static_cast<uint8_t>(static_cast<unsigned int>(opacity * 255));
  withTarget(root, path, [byte](engine::Node* n) { n->setOpacity(byte); });
}

void CsbUtil::setTargetVisible(engine::Node* root, const std::string& path, bool visible) {
  withTarget(root, path, [visible](engine::Node* n) { n->setVisible(visible); });
}

void CsbUtil::setTargetTouchable(engine::Node* root, const std::string& path, bool touchable) {
  withTarget(root, path, [touchable](engine::Node* n) {
    if (auto* widget = dynamic_cast<engine::Widget*>(n)) widget->setTouchEnabled(touchable);
  });
}

void CsbUtil::updateTargetPositionX(engine::Node* root, const std::string& path, float x) {
  withTarget(root, path, [x](engine::Node* n) { n->setPositionX(x); });
}

void CsbUtil::updateTargetPositionY(engine::Node* root, const std::string& path, float y) {
  withTarget(root, path, [y](engine::Node* n) { n->setPositionY(y); });
}

void CsbUtil::updateTargetPositionXBy(engine::Node* root, const std::string& path, float dx) {
  // Relative to the current position, so repeated calls add up: two calls with 5 move the node by
  // 10.
  withTarget(root, path, [dx](engine::Node* n) { n->setPositionX(n->getPositionX() + dx); });
}

void CsbUtil::updateTargetPositionYBy(engine::Node* root, const std::string& path, float dy) {
  withTarget(root, path, [dy](engine::Node* n) { n->setPositionY(n->getPositionY() + dy); });
}

std::string CsbUtil::strReplace(const std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern matches at every position, so the loop below would not end.
  if (from.empty()) return text;
  std::string result = text;
  size_t at = result.find(from);
  while (at != std::string::npos) {
    result.replace(at, from.size(), to);
    // The search resumes after the inserted text, so a replacement that contains the pattern still
    // ends: "aab" with "a" to "aa" gives "aaaab".
    at = result.find(from, at + to.size());
  }
  return result;
}

engine::Color3B CsbUtil::convertHexToColor3B(const std::string& hex) {
  const std::string digits = strReplace(hex, "#", "");
  // Parsing stops at the first character that is not a hexadecimal digit. "#FF8000" becomes
  // 0xFF8000, and the shifts below split it into 255, 128 and 0.
  const auto n = static_cast<unsigned long>(std::strtol(digits.c_str(), nullptr, 16));
  return engine::Color3B(static_cast<uint8_t>((n >> 16) & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF),
                         static_cast<uint8_t>(n & 0xFF));
}

void CsbUtil::setTargetColor(engine::Node* root, const std::string& path, const std::string& hex) {
  const engine::Color3B color = convertHexToColor3B(hex);
  withTarget(root, path, [&color](engine::Node* n) { n->setColor(color); });
}

void CsbUtil::attachText(engine::Node* root, const std::string& path, const std::string& text) {
  withTarget(root, path, [&text](engine::Node* n) {
    auto* label = dynamic_cast<engine::Text*>(n);  // bitmap-font labels are texts too
    if (!label) return;
    // The first pass replaces the two characters backslash and n, not a real line feed. The second
    // looks for the UTF-8 bytes of the yen sign followed by n, as some Japanese fonts and
    // keyboards use that sign for the backslash.
    label->setString(strReplace(strReplace(text, "\\n", "\n"), "\xC2\xA5n", "\n"));
  });
}
