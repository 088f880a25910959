#include <gtest/gtest.h>

#include "TouchedWidgetTest.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/PopupShade.h"
#include "ui/TextInputFocus.h"

using namespace engine;
using Type = Widget::TouchEventType;

namespace {

// A screen with a button and a stroke listener (the play field's all-at-once listener), and a
// popup that comes over them: a shade and a button of its own in the middle of the screen.
class PopupShadeTest : public ui_test::TouchedWidgetTest {
 protected:
  void SetUp() override {
    TouchedWidgetTest::SetUp();
    screen = Node::create();
    scene->addChild(screen);
    beneath = button(screen, Vec2(0, 0), "beneath");
    auto* strokes = EventListenerTouchAllAtOnce::create();
    auto note = [this](const char* phase) {
      return [this, phase](const std::vector<Touch*>&, Event*) { events.push_back(std::string("stroke ") + phase); };
    };
    strokes->onTouchesBegan = note("began");
    strokes->onTouchesMoved = note("moved");
    strokes->onTouchesEnded = note("ended");
    strokes->onTouchesCancelled = note("cancelled");
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(strokes, screen);
  }
  // The popup as the scene base adds it: the shade drawn first inside it.
  Node* showPopup() {
    Node* popup = Node::create();
    popup->addChild(PopupShade::create(), std::numeric_limits<int>::min());
    button(popup, Vec2(400, 400), "popup");
    screen->addChild(popup, 9);
    return popup;
  }
  void tap(const Vec2& p) {
    input->began(1, p);
    input->ended(1, p);
  }

  Node* screen = nullptr;
  Button* beneath = nullptr;
};

TEST_F(PopupShadeTest, OnlyThePopupsOwnButtonsAnswerWhileItIsThere) {
  Node* popup = showPopup();
  for (const Vec2& p : {Vec2(50, 50), Vec2(300, 900), Vec2(-40, 5000), Vec2(440, 390)}) tap(p);
  EXPECT_TRUE(events.empty()) << events.front();
  tap(Vec2(450, 450));
  EXPECT_EQ(events, (std::vector<std::string>{"popup began", "popup ended"}));

  events.clear();
  popup->setVisible(false);  // a popup hidden by its own animation still covers the screen
  tap(Vec2(50, 50));
  EXPECT_TRUE(events.empty());
  popup->removeFromParent();
  tap(Vec2(50, 50));
  EXPECT_EQ(events, (std::vector<std::string>{"beneath began", "beneath ended"}));
  tap(Vec2(600, 600));
  EXPECT_EQ(events, (std::vector<std::string>{"beneath began", "beneath ended", "stroke began", "stroke ended"}));
}

TEST_F(PopupShadeTest, PressesHeldBeneathWhenThePopupComesEndAsCancelled) {
  input->began(1, Vec2(50, 50));    // on the button
  input->began(2, Vec2(600, 600));  // a stroke on the field
  input->moved(2, Vec2(610, 600));
  events.clear();
  showPopup();
  input->moved(1, Vec2(55, 50));
  input->moved(2, Vec2(620, 600));
  input->ended(1, Vec2(55, 50));
  input->ended(2, Vec2(630, 600));
  EXPECT_EQ(events, (std::vector<std::string>{"beneath cancelled", "stroke cancelled"}));
}

TEST_F(PopupShadeTest, TypingIntoAFieldBeneathEndsWhenThePopupComes) {
  EditBox* box = EditBox::create(Size(300, 60), "");
  box->setPosition(150, 300);
  screen->addChild(box);
  tap(Vec2(150, 300));
  ASSERT_EQ(TextInputFocus::getFocused(), box);
  showPopup();
  EXPECT_FALSE(TextInputFocus::hasFocus());
  EXPECT_FALSE(TextInputFocus::submit());
}

}  // namespace
