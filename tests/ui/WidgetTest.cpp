/*
 * Drives buttons, check boxes, lists, page views, edit boxes and labels with simulated touches and
 * checks the events, looks and positions that result. Touch phases go in through `input`, the
 * widgets' listeners append short strings to `events`, and the expected sequences are compared
 * whole, so a missing, extra or reordered event fails. Movement that takes time, such as a bounce
 * or a page slide, shows only after `frames` has run the main loop. The list and page tests share
 * builders whose sizes fix the numbers expected later. Text entry goes through the static
 * `TextInputFocus`, which a tapped or started edit box takes.
 */
#include <gtest/gtest.h>

#include "TouchedWidgetTest.h"

#include <string>
#include <vector>

#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/Text.h"
#include "ui/TextInputFocus.h"

using namespace engine;
using Type = Widget::TouchEventType;

namespace {

// Adds a `button` overload that puts the button straight into the scene. The using-declaration is
// needed because a `button` declared here would otherwise hide the inherited three-argument one
// that it calls.
class WidgetTest : public ui_test::TouchedWidgetTest {
 protected:
  using TouchedWidgetTest::button;
  // A logging 100x100 button in the scene with its lower-left corner at `origin`.
  Button* button(const Vec2& origin, const std::string& name) { return button(scene, origin, name); }
  // Steps the main loop by a fixed 1/60 second, so 60 frames stand for one second however long the
  // test really takes.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->mainLoop(1.f / 60);
  }
};

// The end position has to come from the release itself: the last move was at (30, 40) but (35, 45)
// is expected.
TEST_F(WidgetTest, ButtonReportsEachPhaseWithItsPositions) {
  Button* b = button(Vec2(0, 0), "b");
  input->began(1, Vec2(10, 20));
  EXPECT_EQ(b->getDisplayState(), Button::State::kPressed);
  input->moved(1, Vec2(30, 40));
  input->ended(1, Vec2(35, 45));
  EXPECT_EQ(events, (std::vector<std::string>{"b began", "b moved", "b ended"}));
  EXPECT_EQ(b->getTouchBeganPosition(), Vec2(10, 20));
  EXPECT_EQ(b->getTouchEndPosition(), Vec2(35, 45));
  EXPECT_EQ(b->getDisplayState(), Button::State::kNormal);
}

// A press follows its finger outside the button, so the move to x 300 is still logged. A release
// out there gives "cancelled" instead of "ended", the same event as when the touch itself is
// cancelled.
TEST_F(WidgetTest, ReleasingOutsideCancelsAndSlidingOffShowsTheNormalLook) {
  Button* b = button(Vec2(0, 0), "b");
  input->began(1, Vec2(50, 50));
  input->moved(1, Vec2(300, 50));
  EXPECT_EQ(b->getDisplayState(), Button::State::kNormal);
  input->ended(1, Vec2(300, 50));
  input->began(2, Vec2(50, 50));
  input->cancelled(2);
  EXPECT_EQ(events, (std::vector<std::string>{"b began", "b moved", "b cancelled", "b began", "b cancelled"}));
}

// Each case builds a fresh holder, so hiding the button's parent hides that holder and not the
// scene shared with the later cases.
TEST_F(WidgetTest, DisabledOrUntouchableOrHiddenButtonsIgnoreTouches) {
  struct Case {
    const char* what;
    void (*change)(Button*);
  } cases[] = {{"disabled", [](Button* b) { b->setEnabled(false); }},
               {"touch off", [](Button* b) { b->setTouchEnabled(false); }},
               {"hidden parent", [](Button* b) { b->getParent()->setVisible(false); }}};
  for (const Case& c : cases) {
    events.clear();
    Node* holder = Node::create();
    scene->addChild(holder);
    Button* b = button(Vec2(0, 0), "b");
    // `button` has already put it in the scene. The extra reference keeps it alive between leaving
    // the scene and joining the holder, and is given back once the holder has it.
    b->retain();
    b->removeFromParent();
    holder->addChild(b);
    b->release();
    c.change(b);
    input->began(1, Vec2(50, 50));
    input->ended(1, Vec2(50, 50));
    EXPECT_TRUE(events.empty()) << c.what;
    // Takes this case's button away, so that the next case's touches meet only its own.
    holder->removeFromParent();
  }
}

// Brightness changes the look alone: the tap still logs two events, began and ended, which a
// disabled button would not.
TEST_F(WidgetTest, BrightOffShowsTheDisabledLookButStaysEnabled) {
  Button* b = button(Vec2(0, 0), "b");
  b->setBright(false);
  EXPECT_EQ(b->getDisplayState(), Button::State::kDisabled);
  input->began(1, Vec2(50, 50));
  input->ended(1, Vec2(50, 50));
  EXPECT_EQ(events.size(), 2u);
}

// Both buttons cover the same square, and the one added later is offered the touch first. Once it
// stops swallowing, each phase reaches both in that order before the next phase starts.
TEST_F(WidgetTest, SwallowingDecidesWhetherAButtonBelowAlsoGetsTheTouch) {
  button(Vec2(0, 0), "below");
  Button* above = button(Vec2(0, 0), "above");
  input->began(1, Vec2(50, 50));
  input->ended(1, Vec2(50, 50));
  EXPECT_EQ(events, (std::vector<std::string>{"above began", "above ended"}));
  events.clear();
  above->setSwallowTouches(false);
  input->began(1, Vec2(50, 50));
  input->ended(1, Vec2(50, 50));
  EXPECT_EQ(events, (std::vector<std::string>{"above began", "below began", "above ended", "below ended"}));
}

TEST_F(WidgetTest, CheckBoxTogglesOnATapAndReportsTheNewState) {
  CheckBox* box = CheckBox::create();
  box->setContentSize(Size(50, 50));
  box->setPosition(25, 25);
  scene->addChild(box);
  std::vector<CheckBox::EventType> seen;
  box->addEventListener([&seen](Ref*, CheckBox::EventType t) { seen.push_back(t); });
  for (int i = 0; i < 2; ++i) {
    input->began(1, Vec2(25, 25));
    input->ended(1, Vec2(25, 25));
  }
  input->began(1, Vec2(25, 25));
  input->ended(1, Vec2(400, 400));  // released elsewhere: no change
  EXPECT_EQ(seen, (std::vector<CheckBox::EventType>{CheckBox::EventType::kSelected, CheckBox::EventType::kUnselected}));
  EXPECT_FALSE(box->isSelected());
}

// Items of 100 in a 250-high list with a margin of 10: content 100*4 + 30 = 430, range 180.
ListView* listOfFour(Scene* scene, bool bounce) {
  // Adds the list to the scene at its default position, so a test that builds two must remove the
  // first or they overlap.
  ListView* list = ListView::create();
  list->setContentSize(Size(200, 250));
  list->setItemsMargin(10);
  list->setBounceEnabled(bounce);
  for (int i = 0; i < 4; ++i) {
    Widget* item = Widget::create();
    item->setContentSize(Size(200, 100));
    // Items take no touches of their own, so a drag that starts over one belongs to the list.
    item->setTouchEnabled(false);
    list->pushBackCustomItem(item);
  }
  scene->addChild(list);
  return list;
}

// Each item starts 110 below the one before: item 1 has its top at 250 - 110 = 140, and item 3
// runs from 250 - 330 = -80 down to -180. Removing the first item moves the others up to close the
// gap.
TEST_F(WidgetTest, ListViewStacksItemsFromTheTopWithTheMargin) {
  ListView* list = listOfFour(scene, false);
  EXPECT_FLOAT_EQ(list->getItem(0)->getBoundingBox().getMaxY(), 250);
  EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().getMaxY(), 140);
  EXPECT_FLOAT_EQ(list->getItem(3)->getBoundingBox().getMinY(), -180);
  list->removeItem(0);
  EXPECT_FLOAT_EQ(list->getItem(0)->getBoundingBox().getMaxY(), 250);
}

// The finger moves up 400 where only 180 can be scrolled. Without bounce the offset stops at 180;
// with it the offset follows the finger to 400 and is back at 180 within the second after release.
TEST_F(WidgetTest, ListViewScrollsWithinItsRangeAndBouncesBackWhenAllowed) {
  ListView* list = listOfFour(scene, false);
  input->began(1, Vec2(100, 100));
  input->moved(1, Vec2(100, 500));
  input->ended(1, Vec2(100, 500));
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 180);
  list->removeFromParent();

  ListView* bouncy = listOfFour(scene, true);
  input->began(1, Vec2(100, 100));
  input->moved(1, Vec2(100, 500));
  EXPECT_FLOAT_EQ(bouncy->getScrollOffset(), 400);
  input->ended(1, Vec2(100, 500));
  frames(60);
  EXPECT_FLOAT_EQ(bouncy->getScrollOffset(), 180);
}

// A press on an item turns into a scroll once the finger leaves the slop. The button then gets
// "cancelled" and no "ended", so a drag never counts as a click.
TEST_F(WidgetTest, DraggingAButtonInAListScrollsTheListAndCancelsTheButton) {
  ListView* list = listOfFour(scene, false);
  Button* item = Button::create();
  item->setContentSize(Size(200, 100));
  item->addTouchEventListener([this](Ref*, Type t) {
    events.push_back(t == Type::kEnded ? "ended" : t == Type::kCanceled ? "cancelled" : "other");
  });
  list->insertCustomItem(item, 0);  // now at the top: 150..250
  input->began(1, Vec2(100, 200));
  input->moved(1, Vec2(100, 205));  // within the slop: still a press
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
  input->moved(1, Vec2(100, 260));
  input->ended(1, Vec2(100, 260));
  // Scrolling counts from the last point within the slop: 260 - 205 = 55, not the full 60 from
  // where the press began.
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 55);
  EXPECT_EQ(events, (std::vector<std::string>{"other", "other", "cancelled"}));
  events.clear();
  const Vec2 inSight(100, 230);  // the item is now at 205..305, its top cut by the list's box
  input->began(1, inSight);
  input->ended(1, inSight);
  EXPECT_EQ(events, (std::vector<std::string>{"other", "ended"}));
}

// An item outside the list's box must not take touches, although its own rectangle contains the
// point. The item's centre is at y -240, inside the -300..-200 of `under`, so the tap has to reach
// that button.
TEST_F(WidgetTest, AButtonScrolledOutOfItsListsBoxTakesNoTouchThereUntilScrolledBack) {
  Button* under = button(Vec2(0, -300), "under");  // below the list's box, where its last item lies
  ListView* list = listOfFour(scene, false);
  Button* item = Button::create();
  item->setContentSize(Size(200, 100));
  item->addTouchEventListener([this](Ref*, Type t) { events.push_back(t == Type::kEnded ? "item ended" : "item"); });
  list->pushBackCustomItem(item);  // fifth: -290..-190, out of the 0..250 box
  // Puts `under` behind the list, so it hears the tap only if neither the list nor the item takes
  // it.
  under->setLocalZOrder(-1);
  const Vec2 hidden = item->getWorldCenter();
  input->began(1, hidden);
  input->ended(1, hidden);
  EXPECT_EQ(events, (std::vector<std::string>{"under began", "under ended"}));

  events.clear();
  // Five items make 5 * 100 + 4 * 10 = 540, which leaves 290 to scroll. The item moves from
  // -290..-190 up to 0..100, and its centre must be read again.
  list->jumpToBottom();
  const Vec2 shown = item->getWorldCenter();
  input->began(1, shown);
  input->ended(1, shown);
  EXPECT_EQ(events, (std::vector<std::string>{"item", "item ended"}));
}

// Three pages of 400 with a turning threshold of 100. `turned` gets the current page index at each
// page view event, so it shows both where a turn went and how many were announced.
class PageViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    pages = PageView::create();
    pages->setContentSize(Size(400, 300));
    pages->setCustomScrollThreshold(100);
    for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());  // panels let touches through
    pages->addEventListener([this](Ref*, PageView::EventType) { turned.push_back(pages->getCurrentPageIndex()); });
    scene->addChild(pages);
  }
  // Drags sideways from the middle of the page, then runs 40 frames, two thirds of a second, so
  // that the slide has come to rest before positions are checked.
  void drag(float dx) {
    input->began(1, Vec2(200, 150));
    input->moved(1, Vec2(200 + dx, 150));
    input->ended(1, Vec2(200 + dx, 150));
    frames(40);
  }
  PageView* pages = nullptr;
  std::vector<size_t> turned;
};

// 80 is short of the threshold, so the container returns to 0 and nothing is announced; 150 passes
// it and the container rests one page width along, at -400. The final list of two turns confirms
// the first drag's silence.
TEST_F(PageViewTest, ADragPastTheThresholdTurnsOnePageAndAShortOneSpringsBack) {
  drag(-80);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(), 0);
  drag(-150);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(), -400);
  drag(150);
  EXPECT_EQ(turned, (std::vector<size_t>{1, 0}));
}

// The slide from page 0 to page 2 is announced once, with no stop at page 1. The drag past the end
// and the direct jump add nothing, so the count stays at one.
TEST_F(PageViewTest, ScrollToPageSlidesThereAndStopsAtTheEnds) {
  pages->scrollToPage(2);
  frames(40);
  EXPECT_EQ(turned, (std::vector<size_t>{2}));
  drag(-300);  // no page after the last
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
  pages->setCurrentPageIndex(0);  // a jump announces nothing
  EXPECT_EQ(turned.size(), 1u);
}

// Writes the edit box's callbacks into one list, so that their order can be checked as well as
// their contents.
class Recorder : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
  void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
  void editBoxReturn(EditBox* box) override { log.push_back("return " + box->getText()); }
  std::vector<std::string> log;
};

// Typed text goes to whichever box has the focus, and is refused while none has. The limit counts
// characters, not bytes: two plus three is cut to the four of "あいうえ", and the deletion removes one
// whole character. Submitting reports "return" before "end".
TEST_F(WidgetTest, EditBoxTakesTypedTextThroughTheFocusUpToItsLength) {
  EditBox* box = EditBox::create(Size(300, 60), "");
  box->setPosition(150, 30);
  box->setMaxLength(4);
  box->setPlaceHolder("入力");
  scene->addChild(box);
  Recorder recorder;
  box->setDelegate(&recorder);
  std::string shown;
  EXPECT_FALSE(TextInputFocus::insertText("x"));
  input->began(1, Vec2(150, 30));
  input->ended(1, Vec2(150, 30));
  ASSERT_EQ(TextInputFocus::getFocused(), box);
  EXPECT_TRUE(TextInputFocus::insertText("あい"));
  TextInputFocus::insertText("うえお");  // cut to four characters
  TextInputFocus::deleteBackward();
  EXPECT_EQ(box->getText(), "あいう");
  TextInputFocus::submit();
  EXPECT_FALSE(TextInputFocus::hasFocus());
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin", "changed あい", "changed あいうえ", "changed あいう",
                                                    "return あいう", "end"}));
  box->setText("");
  ASSERT_TRUE(box->getDisplayedText(shown));
  EXPECT_EQ(shown, "");
}

// One wrong character refuses the whole insertion: had the digits of "12a" been kept, the text
// would be "1234".
TEST_F(WidgetTest, NumericEditBoxRefusesOtherTextAndLosesFocusWhenRemoved) {
  EditBox* box = EditBox::create(Size(300, 60), "");
  box->setInputMode(EditBox::InputMode::kNumeric);
  scene->addChild(box);
  box->beginEditing();
  TextInputFocus::insertText("12a");
  TextInputFocus::insertText("34");
  EXPECT_EQ(box->getText(), "34");
  box->removeFromParent();
  EXPECT_FALSE(TextInputFocus::hasFocus());
}

TEST_F(WidgetTest, TextShowsItsStringAndGrowsWithLines) {
  Text* one = Text::create("一行", 30);
  Text* two = Text::create("一行\n二行", 30);
  std::string shown;
  ASSERT_TRUE(two->getDisplayedText(shown));
  EXPECT_EQ(shown, "一行\n二行");
  // Without this check two labels of zero height would pass the comparison below.
  ASSERT_GT(one->getContentSize().height, 0);
  EXPECT_NEAR(two->getContentSize().height, 2 * one->getContentSize().height, 2);
}

}  // namespace
