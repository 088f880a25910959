// The back key over the menu screens and over plain scenes built for the rule's cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneBase/BackKey.h"
#include "Menu/CharacterSelectScene.h"
#include "Menu/CreditScene.h"
#include "Menu/GachaScene.h"
#include "Menu/SCodeScene.h"
#include "Menu/SettingScene.h"
#include "Menu/StageSelectScene.h"
#include "Menu/TitleScene.h"
#include "SceneBase/CsbUtil.h"
#include "StageSelectFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "input/EventDispatcher.h"
#include "input/TouchInput.h"
#include "SceneTest.h"
#include "ui/Button.h"
#include "ui/PageView.h"

using engine::Vec2;

namespace {

// What a press led to: the effects played and the screen running afterwards.
struct Outcome {
  // Compared as a whole list between key and tap, so an extra, missing or reordered sound fails
  // the test.
  std::vector<std::string> effects;
  std::string scene;
};

class MenuBackKeyTest : public SelectSceneTest {
 protected:
  // Runs a fresh screen, presses its back button by key or by tap, and lets the move finish.
  Outcome pressOn(const std::function<engine::Scene*()>& create, bool byKey) {
    // Each case calls this twice, once tapped and once keyed, so window, visits, model and
    // recorder are all prepared again; otherwise the tap's run could colour the key's.
    useWindow(540, 960);
    GameManager::resetInstance();  // the screen a back press returns to follows the visits
    fillModel(27, 3);
    // Recording starts before the scene runs, so a sound played on entry would be caught too. The
    // title test relies on there being none.
    engine::RecordingAudioBackend& audio = engine::AudioEngine::getInstance().useRecordingBackend();
    director()->runWithScene(create());
    harness.frames(3);
    if (byKey) {
      BackKey(harness.touches()).press();
    } else {
      // If the button is not found nothing is tapped, and the caller's check of the target screen
      // reports it.
      engine::Node* button = harness.findNode("//button_back");
      if (button) harness.tap(button->getWorldCenter());
    }
    // The wait has to outlast the fade, because during it the running scene is reported as
    // TransitionFade rather than the screen being reached.
    harness.seconds(1.5f);
    return Outcome{audio.playedEffects(), harness.runningSceneClass()};
  }
};

// The tap is checked against the named target and the key against the tap, so the test still fails
// if both go wrong in the same way.
TEST_F(MenuBackKeyTest, BackOnEachMenuDoesWhatATapOnItsBackButtonDoes) {
  const struct {
    const char* name;
    std::function<engine::Scene*()> create;
    const char* target;  // the screen a back press reaches
  } cases[] = {
      {"StageSelectScene", StageSelectScene::createScene, "TitleScene"},
      {"CharacterSelectScene", CharacterSelectScene::createScene, "StageSelectScene"},
      {"GachaScene", GachaScene::createScene, "TitleScene"},
      {"SettingScene", SettingScene::createScene, "TitleScene"},
      {"SCodeScene", SCodeScene::createScene, "TitleScene"},
      {"CreditScene", CreditScene::createScene, "SettingScene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome tapped = pressOn(c.create, false);
    const Outcome keyed = pressOn(c.create, true);
    EXPECT_EQ(tapped.scene, c.target);
    EXPECT_EQ(keyed.scene, tapped.scene);
    EXPECT_EQ(keyed.effects, tapped.effects);
    // Two empty lists would also be equal, so this makes sure that a sound was played at all.
    EXPECT_FALSE(keyed.effects.empty()) << "the back button's tap sound";
  }
}

// The title offers none of the buttons that back looks for, so neither the scene nor the recorder
// may show any effect.
TEST_F(MenuBackKeyTest, BackOnTheTitleDoesNothing) {
  const Outcome keyed = pressOn(TitleScene::createScene, true);
  EXPECT_EQ(keyed.scene, "TitleScene");
  EXPECT_TRUE(keyed.effects.empty());
}

TEST_F(MenuBackKeyTest, TwoPressesInOneFrameMoveOnceAndNoneActsDuringTheFade) {
  engine::RecordingAudioBackend& audio = engine::AudioEngine::getInstance().useRecordingBackend();
  director()->runWithScene(StageSelectScene::createScene());
  harness.frames(3);
  BackKey key(harness.touches());
  EXPECT_TRUE(key.press());
  EXPECT_FALSE(key.press()) << "a second press in the same frame";
  // Pressed again every frame while the screen leaves: its locked button refuses.
  for (int frame = 0; frame < 120 && harness.runningSceneClass() != "TitleScene"; ++frame) {
    // The frame runs before the press, so the last press falls on the title itself, where back
    // does nothing either. The limit of 120 only ends the loop should the title never arrive.
    harness.frame();
    EXPECT_FALSE(key.press()) << "frame " << frame << " in " << harness.runningSceneClass();
  }
  EXPECT_EQ(harness.runningSceneClass(), "TitleScene");
  // The refused presses must not play the tap sound again; only the first press may.
  EXPECT_EQ(audio.playedEffects().size(), 1u);
}

TEST_F(MenuBackKeyTest, NothingActsDuringAFade) {
  director()->runWithScene(StageSelectScene::createScene());
  harness.frames(3);
  BackKey key(harness.touches());
  // The fade is started directly and no button was pressed, so the refusals below come from the
  // scene change and not from a button that locked itself after a press.
  director()->replaceSceneWithFade(TitleScene::createScene(), 1.0f);
  harness.frame();
  // Without this the refusals below could pass before the fade had begun or after it was over.
  ASSERT_EQ(harness.runningSceneClass(), "TransitionFade");
  EXPECT_TRUE(BackKey::isSceneChanging());
  EXPECT_FALSE(key.press());
  // Asking for a button by its name must be refused during the fade just as the general press is.
  EXPECT_FALSE(key.pressButton({"button_back"}));
  harness.seconds(1.5f);
  EXPECT_EQ(harness.runningSceneClass(), "TitleScene");
}

TEST_F(MenuBackKeyTest, BackClosesTheStageSelectWarningBeforeLeavingTheScreen) {
  fillModel(30, 4);
  clearStages(1, 4);
  auto* screen = run<StageSelectScene>();
  // With this progress, scrolling to page 1 raises the warning. Closing it also brings the list
  // back to page 0, which the last check confirms.
  screen->getPageView(StageType::kNormal)->scrollToPage(1);
  harness.seconds(1);
  ASSERT_NE(screen->getChildByName("popupWarning"), nullptr);
  EXPECT_TRUE(BackKey(harness.touches()).press());
  harness.seconds(1.5f);
  EXPECT_EQ(screen->getChildByName("popupWarning"), nullptr);
  // Had the press gone on to the screen's own back button, the wait above would have been long
  // enough to reach the title.
  EXPECT_EQ(harness.runningSceneClass(), "StageSelectScene");
  EXPECT_EQ(screen->getPageView(StageType::kNormal)->getCurrentPageIndex(), 0u);
}

// Plain scenes: a back button and popups of buttons, each counting its presses.
class BackKeyRuleTest : public testing_support::SceneTest {
 protected:
  // A name is recorded on kEnded only, so an entry in pressed means the whole touch got through to
  // the button and not just its start.
  engine::Button* button(engine::Node* parent, const std::string& name, const Vec2& at, int z = 0) {
    engine::Button* b = engine::Button::create();
    b->setName(name);
    b->setContentSize(engine::Size(200, 100));
    b->setPosition(at);
    b->addTouchEventListener([this, name](engine::Ref*, engine::Widget::TouchEventType type) {
      if (type == engine::Widget::TouchEventType::kEnded) pressed.push_back(name);
    });
    parent->addChild(b, z);
    return b;
  }
  // Layers hang directly from the scene, so their z is weighed against the scene's own buttons,
  // which sit at 0, and against other popups.
  engine::Node* popup(int z) {
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer, z);
    return layer;
  }

  bool pressBack() {
    // The touch input is made anew for each press on the fixture's dispatcher, so nothing is
    // carried over from an earlier press.
    engine::TouchInput touches(director->getEventDispatcher());
    return BackKey(touches).press();
  }

  std::vector<std::string> pressed;
};

TEST_F(BackKeyRuleTest, TheTopmostReachableButtonOfTheRuleIsPressed) {
  const Vec2 left(200, 400), right(700, 400);
  const struct {
    const char* name;
    std::function<void()> build;
    std::vector<std::string> expected;
  } cases[] = {
      {"a menu's back button", [&] { button(scene, "button_back", left); }, {"button_back"}},
      {"a popup's close before the back button",
       [&] {
         button(scene, "button_back", left);
         button(popup(10), "button_close", right);
       },
       {"button_close"}},
      {"the upper of two popups",
       [&] {
         // The upper popup is added first and the lower one second, so choosing by order of
         // creation would wrongly press button_close.
         button(popup(20), "alert_button_cancel", left);
         button(popup(10), "button_close", right);
       },
       {"alert_button_cancel"}},
      {"the pause popup resumes rather than leaving",
       [&] {
         // Back presses button_back and button_menu in other cases of this table; here both are
         // present and must give way to button_resume.
         engine::Node* pause = popup(10);
         button(pause, "button_back", left);
         button(pause, "button_resume", right);
         button(scene, "button_menu", Vec2(480, 1500));
       },
       {"button_resume"}},
      {"level play opens the pause popup", [&] { button(scene, "button_menu", Vec2(480, 1500)); }, {"button_menu"}},
      {"a hidden popup is skipped",
       [&] {
         button(scene, "button_back", left);
         engine::Node* hidden = popup(10);
         button(hidden, "button_close", right);
         // Only the layer is hidden, not the button in it, so looking at the button's own
         // visibility would not be enough.
         hidden->setVisible(false);
       },
       {"button_back"}},
      {"a locked back button is not pressed", [&] { button(scene, "button_back", left)->setEnabled(false); }, {}},
      {"a button that cannot take touches is not pressed",
       [&] { button(scene, "button_back", left)->setTouchEnabled(false); },
       {}},
      {"a button covered by a widget that takes the touch is not pressed",
       [&] {
         button(scene, "button_back", left);
         // The cover is far larger than the button and lies at z 10 above it. The button is still
         // there under its name, but a touch at its place would go to the cover.
         engine::Widget* cover = engine::Widget::create();
         cover->setContentSize(engine::Size(960, 1704));
         popup(10)->addChild(cover);
       },
       {}},
      {"a screen without any (the title)", [&] { button(scene, "button_start", left); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scene this way. GoogleTest also calls SetUp before the test and
    // TearDown after it, so both have to bear two calls in a row.
    SetUp();
    // The fixture object lives through all the cases, so names from the previous one would still
    // be here.
    pressed.clear();
    c.build();
    pressBack();
    EXPECT_EQ(pressed, c.expected);
    TearDown();
  }
}

TEST_F(BackKeyRuleTest, NothingIsPressedWhileTouchesAreOff) {
  button(scene, "button_back", Vec2(200, 400));
  director->getEventDispatcher()->setEnabled(false);
  EXPECT_FALSE(pressBack());
  director->getEventDispatcher()->setEnabled(true);
  // The same button answers once touches are on again, so the refusal came from the dispatcher.
  // The single entry checked below shows that the refused press was not kept for later.
  EXPECT_TRUE(pressBack());
  EXPECT_EQ(pressed, std::vector<std::string>{"button_back"});
}

}  // namespace
