/*
 * Places the result popups and plays their animations for StageResult and ResultButtons. A popup
 * is built from the model's layout cache, centred and handed to the scene, then filled, fitted to
 * the window height and animated. The animation helpers check that the layout can play what is
 * asked and otherwise run the follow-up at once, so chained steps go on. Positions set on a
 * popup's children are relative to the window centre, while the limits for fitting count from the
 * bottom edge.
 */
#include "Game/Outcome/ResultPopupLayout.h"

#include <utility>

#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SceneVane.h"
#include "Manager/GameRules.h"
#include "SceneBase/ScreenShape.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "base/Log.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"

namespace {
// The navigation bar's buttons end 70 points above their centres (252, or 189 on short
// screens); a video or gacha block reaches 125 points below its centre and 110 above.
constexpr float kNavigationTop = 322.f;
// 189 + 70: the button centres on short screens plus the reach above them.
constexpr float kSlimNavigationTop = 259.f;
constexpr float kBlockBelow = 125.f;
constexpr float kBlockAbove = 110.f;
constexpr float kMargin = 10.f;

float visibleHeight() { return engine::Director::getInstance()->getVisibleSize().height; }
}  // namespace

bool ResultPopupLayout::isShortScreen() { return ScreenShape::isShort(); }

engine::Node* ResultPopupLayout::addPopup(SceneVane* scene, const std::string& file, const std::string& name) {
  engine::Node* popup = GameManager::getInstance()->getNodeFromCachedCsbData(file);
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  // The popup's origin sits at the window centre, which is why fitToScreen subtracts half the
  // height from window positions.
  popup->setPosition(size.width / 2, size.height / 2);
  // The callers show each named popup once per play; a second request gets the one shown.
  if (!scene->addPopup(popup, kPopupDepth, name)) return scene->getChildByName(name);
  return popup;
}

// With a bonus due, the label gets the master data's coin count as a bare number; otherwise the
// whole background block is hidden, not just the text.
void ResultPopupLayout::fillShareBonus(engine::Node* popup) {
  if (GameRules::canSatisfyShareBonusCondition()) {
    CsbUtil::attachText(popup, "//label_share_coin",
                        std::to_string(GameManager::getInstance()->gameMaster.shareIncentiveCoin));
  } else {
    CsbUtil::setTargetVisible(popup, "//share_bg", false);
  }
}

void ResultPopupLayout::fitToScreen(engine::Node* popup) {
  // The blocks stand on the navigation bar, never on its buttons (nor, on short screens, on the
  // banner at the bottom edge); the card fills the height above them, scaled down if it must.
  const float height = visibleHeight();
  // Height of the block centres above the bottom edge: 322 + 125 + 10 = 457, or 259 + 125 + 10 =
  // 394 on short screens. The blocks then end 10 points above the navigation buttons.
  const float blocksWorldY = (isShortScreen() ? kSlimNavigationTop : kNavigationTop) + kBlockBelow + kMargin;
  // Converts to the popup's centred coordinates: in a window 1136 high, 457 - 568 = -111.
  const float blocksY = blocksWorldY - height / 2;
  CsbUtil::updateTargetPositionY(popup, "//movie", blocksY);
  CsbUtil::updateTargetPositionY(popup, "//gacha", blocksY);
  if (isShortScreen()) {
    if (engine::Node* movie = CsbUtil::findTarget(popup, "//movie")) {
      // Reads the movie block's position after the move above, so the order matters. The card is
      // put halfway between that block and the popup's centre before fitBetween adjusts it.
      CsbUtil::updateTargetPositionY(popup, "//contents", movie->getPositionY() / 2);
    }
  }
  // The card's room runs from the top of the blocks to the margin below the upper edge: 457 + 110
  // = 567 up to 1126 in a window 1136 high.
  ScreenShape::fitBetween(popup, {"contents"}, blocksWorldY + kBlockAbove, height - kMargin);
}

// Either block may be missing from a layout; the one found still pulses.
void ResultPopupLayout::loopButtonBlocks(engine::Node* popup) {
  if (engine::Node* gacha = CsbUtil::findTarget(popup, "//gacha")) {
    CsbUtil::playCsbAnimation(kButtonGachaLayout, gacha, "loop", true, nullptr);
  }
  if (engine::Node* movie = CsbUtil::findTarget(popup, "//movie")) {
    CsbUtil::playCsbAnimation(kButtonMovieLayout, movie, "loop", true, nullptr);
  }
}

// Layouts use either node class for a picture, and each has its own call for changing it. A
// missing node or another class is left as it is, without a log line.
void ResultPopupLayout::setPicture(engine::Node* root, const std::string& path, const std::string& file) {
  engine::Node* node = CsbUtil::findTarget(root, path);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    sprite->setTexture(file);
  } else if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
    image->loadTexture(file);
  }
}

void ResultPopupLayout::runAfter(SceneVane* scene, float seconds, std::function<void()> fn) {
  // fn is wrapped by whileAlive as well as run as a scene action, so callers may pass lambdas that
  // hold a bare this.
  scene->runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds), engine::CallFunc::create(scene->whileAlive(std::move(fn)))}));
}

void ResultPopupLayout::play(const std::string& file, engine::Node* node, const std::string& name,
                             std::function<void()> then) {
  // A timeline is created here just to ask whether the animation exists: without the check a
  // missing name could leave `then` waiting for an end that does not come.
  if (node && engine::LayoutReader::getInstance().createTimeline(file)->isAnimationInfoExists(name)) {
    CsbUtil::playCsbAnimation(file, node, name, false, std::move(then));
    return;
  }
  engine::log("ResultPopupLayout: no animation \"%s\" of %s to play; going on", name.c_str(), file.c_str());
  if (then) then();
}

void ResultPopupLayout::playFrames(const std::string& file, engine::Node* node, int first, int last,
                                   std::function<void()> then) {
  // A timeline shorter than `last` is refused as a whole; with a duration of 200, a request for
  // frames 1 to 240 plays nothing and goes straight to `then`.
  if (node && engine::LayoutReader::getInstance().createTimeline(file)->getDuration() >= last) {
    CsbUtil::playCsbAnimationByFrame(file, node, first, last, false, std::move(then));
    return;
  }
  engine::log("ResultPopupLayout: frames %d to %d of %s cannot play; going on", first, last, file.c_str());
  if (then) then();
}

void ResultPopupLayout::hideAndRemove(const std::string& file, engine::Node* popup, std::function<void()> after) {
  // The popup may be removed by someone else while "hide" plays, so it is held weakly; `after`
  // runs in either case.
  engine::WeakRef<engine::Node> weak(popup);
  play(file, popup, "hide", [weak, after] {
    // Removing the popup ends the timeline that runs this callback: keep what is needed.
    const std::function<void()> then = after;
    if (engine::Node* node = weak.get()) node->removeFromParent();
    if (then) then();
  });
}
