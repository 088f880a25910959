#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "../manager/ModelTestFixture.h"
#include "Database/sqliteDAO.h"
#include "ExerciseInvariants.h"
#include "Harness.h"
#include "Manager/CoinLedger.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/PopupShade.h"

namespace {

// A scene that reports the class it stands in for.
class NamedScene : public engine::Scene {
 public:
  explicit NamedScene(std::string name) : name_(std::move(name)) {}
  std::string getSceneClassName() const override { return name_; }

 private:
  std::string name_;
};

NamedScene* sceneNamed(const std::string& name) { return engine::createRef<NamedScene>(name); }

// The invariants over a model on a fresh database and a stand-in gacha screen: a draw button
// (a 200-point square at 400, 400) and nothing else.
class InvariantsTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setRenderBackend(
        std::make_unique<engine::NullRenderBackend>(engine::Size(540, 960)));
    engine::Scene* gacha = sceneNamed("GachaScene");
    button = engine::Button::create();
    button->setName("button_gacha");
    button->setContentSize(engine::Size(200, 200));
    button->setPosition(400, 400);
    gacha->addChild(button);
    engine::Director::getInstance()->runWithScene(gacha);
    model().userStatus.coin = 300;
    // Enabled last, so that the gacha screen and the 300 coins are the state later frames are
    // compared with. Enabled earlier, the checks could take the setup itself for a change.
    invariants.enable();
  }
  // The scenes go first, while the model is still there.
  void TearDown() override {
    engine::Director::getInstance()->reset();
    ModelTest::TearDown();
  }

 public:
  // Public because the cases reach these members through an InvariantsTest reference, which C++
  // does not allow for protected members from a derived test class. The harness stands first
  // because the invariants are built with a reference to it.
  Harness harness;
  ExerciseInvariants invariants{harness};
  engine::Button* button = nullptr;
};

TEST_F(InvariantsTest, CoinsChangeOnlyByTheLedgerAndADrawOnlyByAPress) {
  struct Case {
    const char* label;
    std::function<void(InvariantsTest&)> act;
    const char* violation;  // "" when none
  };
  // A draw as the game books it: 100 coins off, with a ledger line of the rule "draw". Whether it
  // counts as a violation depends on the touches before it.
  const auto draw = [](InvariantsTest&) { CoinLedger::change(model().userStatus, -100, "draw"); };
  const Case cases[] = {
      {"a logged reward", [](InvariantsTest&) { CoinLedger::change(model().userStatus, 30, "video"); }, ""},
      {"a change the log does not name", [](InvariantsTest&) { model().userStatus.coin += 30; },
       "coins went from 300 to 330, but the ledger names +0"},
      {"below zero", [](InvariantsTest&) { CoinLedger::change(model().userStatus, -301, "draw"); },
       "coins fell below zero"},
      {"a draw without a press", draw, "a draw was charged without a press of the draw button"},
      {"a draw after a press",
       [draw](InvariantsTest& t) {
         t.harness.tap(engine::Vec2(400, 400));
         draw(t);
       },
       ""},
      {"two draws for one press",
       [draw](InvariantsTest& t) {
         // One press covers one draw. The second charge is a violation although the ledger names
         // it and 100 coins are left.
         t.harness.tap(engine::Vec2(400, 400));
         draw(t);
         draw(t);
       },
       "without a press"},
      {"a press while a second finger lands beside the button",
       [draw](InvariantsTest& t) {
         // Finger 2 holds the button while finger 3 comes and goes elsewhere. The press must be
         // credited to the finger on the button, not to the last one that touched the screen.
         t.harness.touchBegan(2, engine::Vec2(400, 400));
         t.harness.touchBegan(3, engine::Vec2(800, 400));
         t.harness.frame();
         t.harness.touchEnded(3, engine::Vec2(800, 400));
         t.harness.touchEnded(2, engine::Vec2(400, 400));
         draw(t);
       },
       ""},
      {"a press beside the button",
       [draw](InvariantsTest& t) {
         t.harness.tap(engine::Vec2(800, 400));
         draw(t);
       },
       "without a press"},
      {"a tap on a popup over the button",
       [draw](InvariantsTest& t) {
         // The popup is a bare node without a button. The tap hits the spot of the draw button,
         // yet it must not count as a press while a popup is open.
         engine::Node* popup = engine::Node::create();
         popup->setName("popupGacha");
         engine::Director::getInstance()->getRunningScene()->addChild(popup);
         t.harness.tap(engine::Vec2(400, 400));
         draw(t);
       },
       "without a press"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Called by hand for each case, in addition to the calls gtest makes around the test, so that
    // every case starts with 300 coins and a new screen. The harness and the invariants stay the
    // same objects, so enabling them again must also clear the last violation.
    SetUp();
    c.act(*this);
    // The checks run with the frame; without it the change would go unnoticed.
    harness.frame();
    // The first character is the terminating zero when the case expects no violation.
    if (*c.violation) {
      EXPECT_NE(invariants.violation().find(c.violation), std::string::npos) << invariants.violation();
    } else {
      EXPECT_EQ(invariants.violation(), "");
    }
    TearDown();
  }
}

TEST_F(InvariantsTest, ScenesMoveAlongTheirMovesOrByAScriptsJump) {
  // Each move gets its own frame, because two replacements within one frame could look like a
  // single move.
  engine::Director::getInstance()->replaceScene(sceneNamed("TitleScene"));
  harness.frame();
  EXPECT_EQ(invariants.violation(), "") << "a move the gacha screen has";
  engine::Director::getInstance()->replaceScene(sceneNamed("StageSelectScene"));
  harness.frame();
  EXPECT_EQ(invariants.violation(), "");
  // The permission covers one move. It lets the scene go to CreditScene, and the next move, to
  // GameScene, is judged by the list again.
  invariants.allowJump();
  engine::Director::getInstance()->replaceScene(sceneNamed("CreditScene"));
  harness.frame();
  EXPECT_EQ(invariants.violation(), "") << "`open credit`";
  engine::Director::getInstance()->replaceScene(sceneNamed("GameScene"));
  harness.frame();
  EXPECT_NE(invariants.violation().find("from CreditScene to GameScene, which it does not allow"), std::string::npos)
      << invariants.violation();
}

TEST_F(InvariantsTest, ASaveThatLeavesABrokenDatabaseIsAViolation) {
  model().saveData();
  harness.frame();
  EXPECT_EQ(invariants.violation(), "") << "the game's own save";
  // The whole file is replaced by text that SQLite cannot open as a database. saveData is not
  // called again; the check has to notice the changed file in the next frame.
  std::ofstream(sqliteDAO::defaultDBPath(), std::ios::binary | std::ios::trunc) << "not a database";
  harness.frame();
  EXPECT_NE(invariants.violation().find("after a save the database"), std::string::npos) << invariants.violation();
}

TEST_F(InvariantsTest, AScreenWithoutAButtonATouchReachesIsStuck) {
  // A popup over the screen: its shade, then its own button when it has one.
  const auto popup = [](bool withButton, bool buttonEnabled) {
    engine::Node* popup = engine::Node::create();
    popup->setName("popupReward");
    popup->addChild(engine::PopupShade::create());
    if (withButton) {
      engine::Button* close = engine::Button::create();
      close->setContentSize(engine::Size(100, 100));
      close->setPosition(270, 300);
      close->setEnabled(buttonEnabled);
      popup->addChild(close);
    }
    // The order of 100 puts the popup above the draw button, which then no longer counts as a way
    // on.
    engine::Director::getInstance()->getRunningScene()->addChild(popup, 100);
  };
  struct Case {
    const char* label;
    std::function<void(InvariantsTest&)> act;
    const char* violation;  // "" when none
  };
  // A button counts only if it is enabled, on the screen and not covered by a popup. The message
  // names the popup along with the scene when there is one.
  const Case cases[] = {
      {"the screen's button", [](InvariantsTest&) {}, ""},
      {"a popup with its button", [popup](InvariantsTest&) { popup(true, true); }, ""},
      {"a popup without a button", [popup](InvariantsTest&) { popup(false, false); },
       "GachaScene under popupReward has shown no button that a touch reaches for 20 s"},
      {"a popup whose button stays greyed", [popup](InvariantsTest&) { popup(true, false); },
       "GachaScene under popupReward has shown no button"},
      {"the screen's button off the screen", [](InvariantsTest& t) { t.button->setPosition(400, -400); },
       "GachaScene has shown no button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    c.act(*this);
    // The limit is 20 seconds: 19 must pass without a complaint, and the 2 after them bring the
    // total to 21.
    harness.seconds(19);
    EXPECT_EQ(invariants.violation(), "") << "a while without one is an animation";
    harness.seconds(2);
    if (*c.violation) {
      EXPECT_NE(invariants.violation().find(c.violation), std::string::npos) << invariants.violation();
    } else {
      EXPECT_EQ(invariants.violation(), "");
    }
    TearDown();
  }
}

TEST(ExerciseInvariantsTest, LedgerLinesAreReadAndOthersAreNot) {
  struct Case {
    const char* line;
    bool read;
    int delta;
    const char* rule;
    int balance;
  };
  // A line needs the blank after "coins:", a signed amount, a rule, an arrow and a balance with
  // nothing behind it. "coins: +1 -> 101" fails for want of a rule, "101x" for the letter at the
  // end.
  const Case cases[] = {
      {"coins: +50 clear reward -> 350", true, 50, "clear reward", 350},
      {"coins: -100 draw -> 0", true, -100, "draw", 0},
      {"coins: +1 coin -> 101", true, 1, "coin", 101},
      {"coins:+1 coin -> 101", false, 0, "", 0},
      {"coins: +1 -> 101", false, 0, "", 0},
      {"coins: +1 coin -> 101x", false, 0, "", 0},
      {"host: analytics event coins", false, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int delta = 0, balance = 0;
    std::string rule;
    // An assertion, because the values below mean nothing if the line was read wrongly.
    ASSERT_EQ(ExerciseInvariants::readLedgerLine(c.line, delta, rule, balance), c.read);
    // Nothing is expected of the output arguments when a line is not read.
    if (!c.read) continue;
    EXPECT_EQ(delta, c.delta);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(balance, c.balance);
  }
}

TEST(ExerciseInvariantsTest, ScenesMoveOnlyAlongTheirMoves) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  // Only direct moves count: TitleScene to StageSelectScene and from there to GameScene are both
  // allowed, but TitleScene straight to GameScene is not. A scene may follow itself, as GameScene
  // does, and an unknown name is refused.
  const Case cases[] = {
      {"LogoScene", "TitleScene", true},
      {"TitleScene", "StageSelectScene", true},
      {"StageSelectScene", "GameScene", true},
      {"GameScene", "GameScene", true},
      {"GameScene", "GachaScene", true},
      {"SettingScene", "CreditScene", true},
      {"TitleScene", "GameScene", false},
      {"CreditScene", "TitleScene", false},
      {"TitleScene", "CharacterSelectScene", false},
      {"Unknown", "TitleScene", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExerciseInvariants::isAllowedMove(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
  }
}

}  // namespace

TEST_F(InvariantsTest, ARestartHandsOverTheBalanceItLeft) {
  // 300 is the balance before the restart and 250 a save that lost 50 coins.
  for (const int loaded : {300, 250}) {
    SCOPED_TRACE(loaded);
    SetUp();
    // The line has to be logged before the scene changes. After it, the coins may go to 0 and on
    // to the loaded value without ledger lines, as long as the loading scene is shown.
    engine::log("tavisu: restarting the game");
    engine::Director::getInstance()->replaceScene(sceneNamed("LogoScene"));
    model().userStatus.coin = 0;  // the new game before its load
    harness.frame();
    model().userStatus.coin = loaded;
    harness.frame();
    EXPECT_EQ(invariants.violation(), "") << "the loading scene reads the save";
    // Leaving the loading scene ends that exception. The balance is now compared with the one
    // before the restart, so 300 passes and 250 is reported.
    engine::Director::getInstance()->replaceScene(sceneNamed("TitleScene"));
    harness.frame();
    if (loaded == 300) {
      EXPECT_EQ(invariants.violation(), "");
    } else {
      EXPECT_NE(invariants.violation().find("the restart changed the coins from 300 to 250"), std::string::npos)
          << invariants.violation();
    }
    TearDown();
  }
}
