#pragma once
#include <memory>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "base/Geometry.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"

namespace ui_test {

// A scene whose touches come from `input`, with buttons that log each phase of theirs to
// `events` as "NAME began" .. "NAME cancelled".
class TouchedWidgetTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    input = std::make_unique<engine::TouchInput>(director->getEventDispatcher());
  }
  void TearDown() override {
    input.reset();
    SceneTest::TearDown();
  }
  // A 100x100 button in `parent` with its lower-left corner at `origin`.
  engine::Button* button(engine::Node* parent, const engine::Vec2& origin, const std::string& name) {
    using Type = engine::Widget::TouchEventType;
    engine::Button* b = engine::Button::create();
    b->setContentSize(engine::Size(100, 100));
    b->setPosition(origin + engine::Vec2(50, 50));
    b->addTouchEventListener([this, name](engine::Ref*, Type t) {
      static const char* kNames[] = {"began", "moved", "ended", "cancelled"};
      events.push_back(name + " " + kNames[static_cast<int>(t)]);
    });
    parent->addChild(b);
    return b;
  }

  std::unique_ptr<engine::TouchInput> input;
  std::vector<std::string> events;
};

}  // namespace ui_test
