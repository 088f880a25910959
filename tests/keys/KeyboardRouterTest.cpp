// The desktop's keys and wheel through the router: the shell's dialogs, typing and pasting,
// full screen, held keys, page arrows and lists; and the script steps that drive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyScriptSteps.h"
#include "KeyboardRouter.h"
#include "Menu/CharacterSelectScene.h"
#include "Menu/StageSelectScene.h"
#include "SceneTest.h"
#include "ScriptRunner.h"
#include "StageSelectFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "host/DialogController.h"
#include "input/TouchInput.h"
#include "host/EnginePresenter.h"
#include "host/HeadlessPresenter.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/TextInputFocus.h"

using engine::WindowEvent;

namespace {

// An unknown name fails the calling test, but the function still returns the event, because EXPECT
// does not stop it.
WindowEvent keyNamed(const std::string& name) {
  WindowEvent event;
  EXPECT_TRUE(keyEventOfName(name, event)) << name;
  return event;
}

// Sends the down and the matching up. Without the up the router would take the next press of the
// same key for one still held and ignore it.
void pressKey(KeyboardRouter& router, const std::string& name) {
  WindowEvent event = keyNamed(name);
  router.keyDown(event);
  event.type = WindowEvent::Type::kKeyUp;
  router.keyUp(event);
}

class KeyboardRouterTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The input is built on the director's dispatcher, so the base SetUp has to run first;
    // TearDown drops it before the base class cleans up.
    touches = std::make_unique<engine::TouchInput>(director->getEventDispatcher());
  }
  void TearDown() override {
    // The focus is static and would outlast the test, leaving the next one with a field that takes
    // its keys.
    engine::TextInputFocus::clearFocus();
    touches.reset();
    SceneTest::TearDown();
  }
  // The shell's members are, in order, the dialogs, the overlay with the text field, the full
  // screen toggle and the clipboard reader. Tests pass null for what they do without, and a key
  // whose handler is null is then not taken, as the F11 and Ctrl+V tests check.
  KeyboardRouter routerWith(KeyboardRouter::Shell shell) { return KeyboardRouter(*touches, std::move(shell)); }
  engine::Button* backButton() {
    engine::Button* b = engine::Button::create();
    b->setName("button_back");
    b->setContentSize(engine::Size(200, 100));
    b->setPosition(engine::Vec2(300, 300));
    b->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
      if (type == engine::Widget::TouchEventType::kEnded) ++backPresses;
    });
    scene->addChild(b);
    return b;
  }
  void frame() { director->mainLoop(1.f / 60); }

  std::unique_ptr<engine::TouchInput> touches;
  HeadlessPresenter presenter;
  std::vector<int> answers;
  // Members are initialised in the order they are declared, so presenter has to stay above
  // dialogs, which is built from it.
  DialogController dialogs{presenter, [this](int code) { answers.push_back(code); }};
  int backPresses = 0;
};

TEST_F(KeyboardRouterTest, EnterAndEscAnswerTheShellsDialogsBeforeTheGameSeesThem) {
  const struct {
    const char* what;
    // The labels go to showReview in this order, and the code answered is the position of the
    // button: 0 for あとで, 1 for 書く. Enter prefers 書く and falls back to あとで, while Esc only ever
    // means あとで.
    std::vector<std::string> labels;  // empty: the message box
    const char* key;
    std::vector<int> answers;
  } cases[] = {
      {"message box, Enter", {}, "enter", {0}},
      {"message box, Esc", {}, "escape", {0}},
      {"review, Enter reviews", {"あとで", "書く", "もう出さない"}, "enter", {1}},
      {"review, Esc is later", {"あとで", "書く", "もう出さない"}, "escape", {0}},
      {"review without later, Esc does nothing", {"", "書く", ""}, "escape", {}},
      {"review with only later, Enter is later", {"あとで", "", ""}, "enter", {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers and counts are fixture members and would otherwise add up over the cases.
    answers.clear();
    backPresses = 0;
    scene->removeAllChildren();
    // The button lies beneath the dialog as a probe: an Esc that leaked through to the game would
    // press it and show in backPresses.
    backButton();
    if (c.labels.empty()) {
      dialogs.showMessage("通信できませんでした");
    } else {
      dialogs.showReview("T", "X", c.labels[0], c.labels[1], c.labels[2]);
    }
    KeyboardRouter router = routerWith({&dialogs, nullptr, nullptr, nullptr});
    pressKey(router, c.key);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(backPresses, 0) << "the game under a modal dialog sees no key";
    // The case that Esc does not answer leaves its dialog open. It is answered here so that the
    // next case starts with none; the extra answer is cleared there.
    if (dialogs.current()) dialogs.pressDefault();
  }
}

// The first down, five repeats and another down count as one press. Only the up makes the key
// ready again, so the final down brings the count to two.
TEST_F(KeyboardRouterTest, AHeldKeyActsOncePerPress) {
  backButton();
  KeyboardRouter router = routerWith({});
  WindowEvent down = keyNamed("escape");
  router.keyDown(down);
  // Frames pass between the events, so the later ones are ignored because the key is held and not
  // merely because they fall in the same frame.
  frame();
  WindowEvent repeat = down;
  repeat.repeat = true;
  for (int i = 0; i < 5; ++i) {
    router.keyDown(repeat);
    frame();
  }
  // This event does not carry the repeat flag, so the router has to remember by itself that the
  // key is still down.
  router.keyDown(down);  // a second down without an up, as some systems repeat
  frame();
  EXPECT_EQ(backPresses, 1);
  WindowEvent up = down;
  up.type = WindowEvent::Type::kKeyUp;
  router.keyUp(up);
  router.keyDown(down);
  EXPECT_EQ(backPresses, 2);
}

TEST_F(KeyboardRouterTest, F11AndAltEnterToggleFullScreenAndEnterAloneDoesNot) {
  int toggles = 0;
  KeyboardRouter router = routerWith({nullptr, nullptr, [&] { ++toggles; }, nullptr});
  pressKey(router, "f11");
  pressKey(router, "alt+enter");
  pressKey(router, "enter");
  EXPECT_EQ(toggles, 2);
  // Without a toggle F11 is not taken: keyDown returns false, which tells the caller that the
  // router had no use for the key.
  KeyboardRouter headless = routerWith({});
  WindowEvent f11 = keyNamed("f11");
  EXPECT_FALSE(headless.keyDown(f11));
}

TEST_F(KeyboardRouterTest, TypingTakesEnterEscAndBackspaceWhichRepeats) {
  engine::EditBox* box = engine::EditBox::create(engine::Size(400, 80), "");
  scene->addChild(box);
  backButton();
  box->beginEditing();
  ASSERT_TRUE(engine::TextInputFocus::hasFocus());
  engine::TextInputFocus::insertText("あいう");
  KeyboardRouter router = routerWith({});
  WindowEvent backspace = keyNamed("backspace");
  router.keyDown(backspace);
  // Typing accepts repeats, unlike the back key. Each backspace removes a whole character of three
  // UTF-8 bytes, so the text goes from あいう to あい to あ.
  backspace.repeat = true;
  router.keyDown(backspace);
  EXPECT_EQ(box->getText(), "あ");
  pressKey(router, "escape");
  EXPECT_FALSE(engine::TextInputFocus::hasFocus()) << "Esc first stops typing";
  // The back button was on screen all along, so an Esc that both stopped the typing and reached
  // the game would be counted here.
  EXPECT_EQ(backPresses, 0);
  pressKey(router, "escape");
  EXPECT_EQ(backPresses, 1);
}

TEST_F(KeyboardRouterTest, CtrlVPastesByTheFieldsInputRules) {
  using Mode = engine::EditBox::InputMode;
  // In a field of several lines both \r\n and a lone \r become \n. A single line turns a line
  // break or a tab into one space, with \r\n counting as one break. Other control characters are
  // dropped, so the \x7f row keeps the two spaces around it. A numeric field refuses "12a" whole
  // instead of keeping the 12, and text that is not UTF-8 is refused as well.
  const struct {
    Mode mode;
    // Zero sets no limit. Otherwise characters are counted and not bytes: with a limit of 4, the x
    // already there leaves room for three of the five kana.
    int maxLength;
    const char* clip;
    const char* text;  // after pasting into "x"
  } cases[] = {
      {Mode::kAny, 0, "一行目\r\n二行目\r三行目", "x一行目\n二行目\n三行目"},
      {Mode::kSingleLine, 0, "AB\r\nCD\tE", "xAB CD E"},
      {Mode::kAny, 0, "bell\a and \x7f delete", "xbell and  delete"},
      {Mode::kNumeric, 0, "12a", "x"},
      {Mode::kAny, 4, "あいうえお", "xあいう"},
      {Mode::kAny, 0, "\xff\xfe not UTF-8", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    // No text field is shown on this overlay, so the paste goes to the focused edit box.
    EnginePresenter overlay;
    engine::EditBox* box = engine::EditBox::create(engine::Size(400, 80), "");
    box->setInputMode(c.mode);
    box->setMaxLength(c.maxLength);
    box->setText("x");
    scene->addChild(box);
    box->beginEditing();
    ASSERT_TRUE(engine::TextInputFocus::hasFocus());
    const std::string clip = c.clip;
    KeyboardRouter router = routerWith({nullptr, &overlay, nullptr, [clip] { return clip; }});
    pressKey(router, "ctrl+v");
    EXPECT_EQ(box->getText(), c.text);
    // The focus is given up before the box is removed, so it does not stay with a box that has
    // left the scene.
    engine::TextInputFocus::clearFocus();
    box->removeFromParent();
  }
}

TEST_F(KeyboardRouterTest, CtrlVFillsTheShellsTextFieldOnScreen) {
  EnginePresenter overlay;
  std::string edited;
  overlay.showTextField(HostTextField{20, 20, 320, 120, "ひとこと", "旅の"},
                        [&](const std::string& text) { edited = text; });
  overlay.beginFrame();
  KeyboardRouter router = routerWith({nullptr, &overlay, nullptr, [] { return std::string("記録"); }});
  pressKey(router, "ctrl+v");
  // The pasted text is appended to the 旅の already in the field, and the callback receives the
  // whole text rather than only the new part.
  EXPECT_EQ(edited, "旅の記録");
  // The field is still shown here, so the refusal is due to the missing clipboard reader alone.
  KeyboardRouter noClipboard = routerWith({nullptr, &overlay, nullptr, nullptr});
  WindowEvent paste = keyNamed("ctrl+v");
  EXPECT_FALSE(noClipboard.keyDown(paste));
}

TEST(KeyNames, NamesAndCombinations) {
  // Modifiers can be stacked, as in ctrl+alt+left. An unknown modifier or a missing key makes the
  // whole name unknown; the part that was understood is not used. "back" gives the same key as
  // "escape", so both take the same path through the router.
  const struct {
    const char* name;
    bool known;
    int key;
    bool ctrl, alt;
  } cases[] = {
      {"escape", true, engine::Key::kEscape, false, false},
      {"back", true, engine::Key::kEscape, false, false},
      {"enter", true, engine::Key::kReturn, false, false},
      {"f11", true, engine::Key::kF11, false, false},
      {"left", true, engine::Key::kLeft, false, false},
      {"down", true, engine::Key::kDown, false, false},
      {"ctrl+v", true, 'v', true, false},
      {"alt+enter", true, engine::Key::kReturn, false, true},
      {"ctrl+alt+left", true, engine::Key::kLeft, true, true},
      {"meta+v", false, 0, false, false},
      {"ctrl+", false, 0, false, false},
      {"esc ape", false, 0, false, false},
      {"", false, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowEvent event;
    ASSERT_EQ(keyEventOfName(c.name, event), c.known);
    // The key and modifier values in the rows of unknown names are fillers and are never compared.
    if (!c.known) continue;
    EXPECT_EQ(event.key, c.key);
    EXPECT_EQ(event.ctrl, c.ctrl);
    EXPECT_EQ(event.alt, c.alt);
  }
}

// The real select screens, driven through the router and through script steps.
class SelectKeysTest : public SelectSceneTest {
 protected:
  void SetUp() override {
    SelectSceneTest::SetUp();
    router = std::make_unique<KeyboardRouter>(harness.touches(), KeyboardRouter::Shell{});
    runner = std::make_unique<ScriptRunner>(harness);
    registerKeyScriptSteps(*runner, harness, *router);
  }
  // Gives 0 when the script ran through and 1 when a step was refused, as the malformed scripts in
  // the tests below expect.
  int runScript(const std::string& script) { return runner->runText(script, "keys"); }

  // Declared before the runner, so it is destroyed after it: the runner's key steps were
  // registered with this router.
  std::unique_ptr<KeyboardRouter> router;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(SelectKeysTest, ArrowsPressThePageArrowsAndTheWheelTurnsPages) {
  fillModel(36, 4);
  // Opens the further areas so that the list has four pages to turn.
  for (int area = 2; area <= 4; ++area) model().userAreas[area] = UserArea{area, true};
  auto* screen = run<StageSelectScene>();
  engine::PageView* pages = screen->getPageView(StageType::kNormal);
  const engine::Vec2 centre = pages->getWorldCenter();
  // The step takes the amount and then the point under the pointer. A negative amount turns to the
  // next page and a positive one turns back.
  const std::string wheelDown = "wheel -1 " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n";
  // The steps run one after another on the same screen, so each expected page follows from the one
  // before: 1, 0, 2, 3, 3, 2. The index counts from 0 and the label from 1, so index 2 shows 3/4.
  const struct {
    std::string script;
    size_t page;
    const char* label;
  } steps[] = {
      {"key right\nwait 1\n", 1, "2/4"},
      {"key left\nwait 1\n", 0, "1/4"},
      {"key right right\nwait 1\n", 2, "3/4"},  // two quick presses, as two quick taps, turn two pages
      {wheelDown + "wait 1\n", 3, "4/4"},
      {"key right\nwait 1\n", 3, "4/4"},  // no arrow on the last page
      {"wheel 1 " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\nwait 1\n", 2, "3/4"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.script);
    ASSERT_EQ(runScript(s.script), 0);
    EXPECT_EQ(pages->getCurrentPageIndex(), s.page);
    std::string shown;
    harness.findNode("//label_page")->getDisplayedText(shown);
    EXPECT_EQ(shown, s.label);
  }
  EXPECT_EQ(harness.runningSceneClass(), "StageSelectScene");
}

TEST_F(SelectKeysTest, TheWheelScrollsTheCharacterListWithoutTappingACharacter) {
  // Adds 23 characters so that the list is longer than its view; a short list could not scroll by
  // the two steps checked below.
  for (int id = 8; id <= 30; ++id) {
    Character c;
    c.id = id;
    c.name = "キャラ" + std::to_string(id);
    c.displayOrder = id;
    model().characters[id] = c;
    model().userCharacters[id] = UserCharacter{id, true, 1};
  }
  auto* screen = run<CharacterSelectScene>();
  engine::ListView* list = screen->getListView();
  const engine::Vec2 centre = list->getWorldCenter();
  const std::string at = " " + std::to_string(centre.x) + " " + std::to_string(centre.y);
  ASSERT_EQ(runScript("wheel -2" + at + "\nwait 0.5\n"), 0);
  const float scrolled = list->getScrollOffset();
  // The offset is traced in steps of kScrollStep: wheel -2 gives 2, then wheel 1 and the up key
  // take one each and give 0, and the down key gives 1.
  EXPECT_NEAR(scrolled, 2 * KeyboardRouter::kScrollStep, 1);
  // The pointer was over the middle of the list, where a tap would pick a character and open this
  // popup.
  EXPECT_EQ(screen->getChildByName(CharacterSelectScene::kPopupName), nullptr);
  ASSERT_EQ(runScript("wheel 1" + at + "\nkey up\nwait 0.5\n"), 0);
  EXPECT_NEAR(list->getScrollOffset(), 0, 1);
  ASSERT_EQ(runScript("key down\nwait 0.5\n"), 0);
  EXPECT_NEAR(list->getScrollOffset(), KeyboardRouter::kScrollStep, 1);
  // Four numbers are refused, and so is a step with none; the steps above pass three.
  EXPECT_EQ(runScript("wheel 1 2 3 4\n"), 1);
  EXPECT_EQ(runScript("wheel\n"), 1);
}

TEST_F(SelectKeysTest, ScriptKeysLeaveTheScreenOnceAndRefuseUnknownNames) {
  run<StageSelectScene>();
  // The first Esc starts the move and the second must be refused. Once the title runs, a further
  // back must leave it there.
  EXPECT_EQ(
      runScript("key escape escape\nwait 1.5\nexpect scene TitleScene\nkey back\nframes 3\nexpect scene TitleScene\n"),
      0);
  EXPECT_EQ(runScript("key hyper\n"), 1);
  // The word repeat needs a number after it, as in the held key test below.
  EXPECT_EQ(runScript("key escape repeat x\n"), 1);
  EXPECT_EQ(runScript("key\n"), 1);
}

TEST_F(SelectKeysTest, AHeldBackInAScriptLeavesOnce) {
  engine::RecordingAudioBackend& audio = engine::AudioEngine::getInstance().useRecordingBackend();
  run<CharacterSelectScene>();
  // The down and its 30 repeats are one held press, so the screen must be left only once. A second
  // press taken later could go on from StageSelectScene.
  EXPECT_EQ(runScript("key escape repeat 30\nwait 1.5\nexpect scene StageSelectScene\n"), 0);
  EXPECT_EQ(audio.playedEffects().size(), 1u);
}

}  // namespace

TEST_F(SelectKeysTest, UnderAPopupTheArrowsAndTheWheelDoNothingAndBackClosesThePopupFirst) {
  fillModel(36, 4);
  for (int area = 2; area <= 4; ++area) model().userAreas[area] = UserArea{area, true};
  // These characters serve the second half of the test. They make the list long enough to scroll,
  // so an offset of 0 there is due to the popup and not to a short list.
  for (int id = 8; id <= 30; ++id) {
    Character c;
    c.id = id;
    c.displayOrder = id;
    model().characters[id] = c;
    model().userCharacters[id] = UserCharacter{id, true, 1};
  }
  // With this set, the stage select opens popupReviewIncentive by itself within the frames run
  // below.
  model().userReview.canGetReviewIncentive = true;
  auto* select = run<StageSelectScene>();
  harness.frames(60);
  ASSERT_NE(select->getChildByName("popupReviewIncentive"), nullptr);
  engine::PageView* pages = select->getPageView(StageType::kNormal);
  const engine::Vec2 middle = pages->getWorldCenter();
  const std::string at = " " + std::to_string(middle.x) + " " + std::to_string(middle.y);
  // The same kinds of step turn pages in the test of the page arrows; here only the popup stands
  // in their way.
  ASSERT_EQ(runScript("key right\nwait 1\nwheel -1" + at + "\nwait 1\n"), 0);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  ASSERT_EQ(runScript("key escape\nwait 1.5\nexpect scene StageSelectScene\n"), 0);
  EXPECT_EQ(select->getChildByName("popupReviewIncentive"), nullptr);

  // The second half begins with a new screen. The reset drops the first one, so select and pages
  // must not be used from here on.
  director()->reset();
  useWindow(540, 960);
  auto* characters = run<CharacterSelectScene>();
  characters->showCharacterDescriptionPopup(2);
  harness.frames(60);
  engine::ListView* list = characters->getListView();
  const engine::Vec2 centre = list->getWorldCenter();
  const std::string onList = " " + std::to_string(centre.x) + " " + std::to_string(centre.y);
  ASSERT_EQ(runScript("wheel -2" + onList + "\nkey down\nwait 0.5\n"), 0);
  EXPECT_NEAR(list->getScrollOffset(), 0, 1);
  // Each Esc undoes one layer: this one closes the description popup and the next leaves the
  // screen.
  ASSERT_EQ(runScript("key escape\nwait 1\nexpect scene CharacterSelectScene\n"), 0);
  EXPECT_EQ(characters->getChildByName(CharacterSelectScene::kPopupName), nullptr);
  ASSERT_EQ(runScript("key escape\nwait 1.5\nexpect scene StageSelectScene\n"), 0);
}
