/*
 * Shows a pulsing panel that counts taps, with two buttons that try the shell's message box and
 * rewarded video. createScene() puts the layer into a plain scene, init() builds the nodes and the
 * touch listener, and addShellButtons() adds the buttons, whose callbacks write the codes they
 * receive into one shared answer label.
 */
#include "App/PlaceholderScene.h"

#include <string>

#include "actions/CompositeActions.h"
#include "actions/IntervalActions.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {
// The tap handler repeats the number of entries in its modulo, so the two have to change together.
const Color3B kColors[] = {{255, 183, 77}, {129, 212, 250}, {174, 213, 129}, {244, 143, 177}};
}

engine::Scene* PlaceholderScene::createScene() {
  Scene* scene = Scene::create();
  auto* layer = new PlaceholderScene();
  if (layer->init()) scene->addChild(layer);
  // Gives up the reference that came with new. After a successful init() the scene holds its own;
  // otherwise this frees the layer.
  layer->release();
  return scene;
}

bool PlaceholderScene::init() {
  if (!Scene::init()) return false;
  const Size size = Director::getInstance()->getVisibleSize();
  addChild(LayerColor::create(Color4B(38, 50, 92, 255)), -1, "background");

  button_ = LayerColor::create(Color4B(kColors[0], 255), 480, 200);
  // Position and scale now refer to the middle of the panel, so it pulses around its centre.
  button_->setIgnoreAnchorPointForPosition(false);
  button_->setAnchorPoint(Vec2(0.5f, 0.5f));
  button_->setPosition(size.width / 2, size.height / 2);
  addChild(button_, 1, "placeholder_button");
  button_->runAction(RepeatForever::create(Sequence::create(
      {ScaleTo::create(0.8f, 1.05f), ScaleTo::create(0.8f, 1.0f)})));

  auto* title = Text::create("tavisu", 96);
  title->setPosition(size.width / 2, size.height * 0.75f);
  addChild(title, 1, "label_title");
  counter_ = Text::create("タップしてね", 48);
  counter_->setPosition(size.width / 2, size.height / 2 - 180);
  addChild(counter_, 1, "label_taps");

  addShellButtons(size);

  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    // The test runs in the panel's own coordinates, so it follows the pulsing scale. The edges
    // count as hits: x = 480 is inside, 481 is not. Returning true claims the touch, and only a
    // claimed touch reaches onTouchEnded.
    Vec2 local = button_->convertToNodeSpace(touch->getLocation());
    const Size& s = button_->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
  };
  listener->onTouchEnded = [this](Touch*, Event*) {
    ++taps_;
    // The panel starts with entry 0, so the first tap shows entry 1 and the fourth returns to
    // entry 0.
    button_->setColor(kColors[taps_ % 4]);
    counter_->setString("タップ " + std::to_string(taps_) + " 回");
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button_);
  return true;
}

void PlaceholderScene::addShellButtons(const engine::Size& size) {
  // The shell's dialog and rewarded video, so both can be tried before the real screens exist.
  shellAnswer_ = Text::create("", 40);
  shellAnswer_->setPosition(size.width / 2, 300);
  addChild(shellAnswer_, 1, "label_shell");
  auto addButton = [this, &size](const std::string& name, const std::string& title, float x,
                                 std::function<void()> action) {
    Button* button = Button::create("game_res/ui/button_normal.png", "game_res/ui/button_pressed.png",
                                    "game_res/ui/button_disabled.png");
    button->setTitleText(title);
    button->setTitleFontSize(40);
    button->setPosition(x, 450);
    button->addTouchEventListener([action](Ref*, Widget::TouchEventType type) {
      // The other touch phases are ignored, so one press runs the action once.
      if (type == Widget::TouchEventType::kEnded) action();
    });
    addChild(button, 1, name);
  };
  addButton("button_message", "メッセージ", size.width / 2 - 170, [this] {
    NativeExt::CommonNativeBridge::showMsgBox(
        [this](int code) { shellAnswer_->setString("答え " + std::to_string(code)); }, "こんにちは、tavisu です");
  });
  addButton("button_video", "動画", size.width / 2 + 170, [this] {
    // Set before the video is requested, so that its first codes already reach the label.
    NativeExt::AdNativeBridge::setAdCallBack(
        [this](int code) { shellAnswer_->setString("動画 " + std::to_string(code)); });
    NativeExt::AdNativeBridge::showAdstirVideo();
  });
}
