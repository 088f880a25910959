/*
 * Drives the desktop host's dialogs and text field through the game's bridge and reads the outcome
 * from the headless presenter. A press, made by label through the host or by code through the
 * presenter's answer function, takes the dialog off the screen at once, but its code reaches the
 * game's callback only on the next pump. Tests therefore look at the presenter before the pump and
 * at the answers after it. Text field calls take effect without a pump.
 */
#include <optional>

#include "DesktopHostFixture.h"
#include "Native/CommonNativeBridge.h"

using native_test::DesktopHostTest;
using NativeExt::CommonNativeBridge;

namespace {

class DesktopDialogTest : public DesktopHostTest {
 protected:
  std::vector<int> answers;
  // The offset shows which callback ran when a test opens two dialogs: 200 can only come from
  // record(200) and code 0.
  CommonNativeBridge::Callback record(int offset = 0) {
    return [this, offset](int code) { answers.push_back(offset + code); };
  }
  // Label and code pairs in the dialog's own order. With no dialog up the list is empty, so a
  // comparison fails normally instead of reading an empty optional.
  std::vector<std::pair<std::string, int>> buttons() const {
    std::vector<std::pair<std::string, int>> out;
    if (presenter.dialog()) {
      for (const auto& button : presenter.dialog()->buttons) out.emplace_back(button.label, button.code);
    }
    return out;
  }
};

TEST_F(DesktopDialogTest, TheMessageBoxAnswersOnTheNextPump) {
  CommonNativeBridge::showMsgBox(record(), "通信エラー");
  ASSERT_TRUE(presenter.dialog());
  EXPECT_EQ(presenter.dialog()->message, "通信エラー");
  EXPECT_EQ(buttons(), (std::vector<std::pair<std::string, int>>{{"OK", 0}}));
  std::string error;
  ASSERT_TRUE(host->dialogs().answerByLabel("OK", error)) << error;
  EXPECT_FALSE(presenter.dialog());
  EXPECT_TRUE(answers.empty()) << "answers wait for the main thread's pump";
  pump();
  EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(DesktopDialogTest, TwoPressesOnOneDialogReachTheGameOnce) {
  CommonNativeBridge::showReview(record(), "T", "X", "あとで", "レビューする", std::string("もう表示しない"));
  // Holding the answer function makes a second press possible; answerByLabel would refuse it,
  // because the first press has already closed the dialog.
  auto press = presenter.lastDialogAnswer();
  press(1);
  press(2);
  pump();
  EXPECT_EQ(answers, std::vector<int>{1});
  EXPECT_TRUE(log.contains("press on a dialog that is no longer on screen ignored"));
}

TEST_F(DesktopDialogTest, ReviewButtonsAnswerWithTheirPosition) {
  // Codes follow the button's position. Without the optional label there are two buttons, 0 and 1;
  // with it a third one answers 2.
  struct Case {
    std::optional<std::string> never;
    std::vector<std::pair<std::string, int>> buttons;
  };
  const Case cases[] = {
      {std::nullopt, {{"later", 0}, {"review", 1}}},
      {std::string("never"), {{"later", 0}, {"review", 1}, {"never", 2}}},
  };
  for (const Case& c : cases) {
    for (const auto& [label, code] : c.buttons) {
      SCOPED_TRACE(label);
      answers.clear();
      // Opened again for each button, since answering closes the dialog.
      CommonNativeBridge::showReview(record(), "title", "text", "later", "review", c.never);
      EXPECT_EQ(buttons(), c.buttons);
      std::string error;
      ASSERT_TRUE(host->dialogs().answerByLabel(label, error)) << error;
      pump();
      EXPECT_EQ(answers, std::vector<int>{code});
    }
  }
}

// Empty labels make no buttons, and a dialog without any could not be closed. A single OK with
// code 0 takes their place.
TEST_F(DesktopDialogTest, AReviewWithoutLabelsStillHasAWayOut) {
  CommonNativeBridge::showReview(record(), "", "", "", "");
  EXPECT_EQ(buttons(), (std::vector<std::pair<std::string, int>>{{"OK", 0}}));
}

TEST_F(DesktopDialogTest, ANewDialogReplacesTheOneOnScreen) {
  CommonNativeBridge::showReview(record(100), "T", "X", "later", "review");
  // The replaced dialog's answer function is pressed after the new one is up. That late press must
  // neither close the message box nor add 101 to the answers.
  auto pressOld = presenter.lastDialogAnswer();
  CommonNativeBridge::showMsgBox(record(200), "error");
  pressOld(1);
  ASSERT_TRUE(presenter.dialog());
  EXPECT_EQ(presenter.dialog()->message, "error");
  std::string error;
  ASSERT_TRUE(host->dialogs().answerByLabel("OK", error)) << error;
  pump();
  EXPECT_EQ(answers, std::vector<int>{200});
}

TEST_F(DesktopDialogTest, AnsweringWhatIsNotOnScreenFails) {
  std::string error;
  EXPECT_FALSE(host->dialogs().answerByLabel("OK", error));
  EXPECT_EQ(error, "no dialog on screen");
  CommonNativeBridge::showReview(record(), "T", "X", "later", "review");
  // Labels are matched against the buttons on screen, so "never" fails for a review opened without
  // it. A failed answer queues nothing, which the pump below confirms.
  EXPECT_FALSE(host->dialogs().answerByLabel("never", error));
  EXPECT_EQ(error, "the dialog has no button \"never\" (buttons: \"later\", \"review\")");
  pump();
  EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopDialogTest, TheTextFieldKeepsWhatIsSetAndTyped) {
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "");
  CommonNativeBridge::initTextField(20, 80, 200, 150, "ひとこと");
  EXPECT_FALSE(presenter.textField()) << "a new field starts hidden";
  // The text is set while the field is hidden and must be there once it appears, apart from the
  // placeholder.
  CommonNativeBridge::setTextFieldString("クリアした!");
  CommonNativeBridge::setTextFieldVisible(true);
  ASSERT_TRUE(presenter.textField());
  EXPECT_EQ(presenter.textField()->placeholder, "ひとこと");
  EXPECT_EQ(presenter.textField()->text, "クリアした!");
  EXPECT_EQ(presenter.textField()->width, 200);
  // edit replaces the whole text, as a player's change would, while type below appends to what is
  // there.
  presenter.edit("クリアした! 😀");
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "クリアした! 😀");
  std::string error;
  ASSERT_TRUE(host->textField().type(" #tavisu", error)) << error;
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "クリアした! 😀 #tavisu");
  EXPECT_EQ(presenter.textField()->text, "クリアした! 😀 #tavisu");
  CommonNativeBridge::deleteKeyboard();
  EXPECT_TRUE(presenter.keyboardReleased());
  CommonNativeBridge::setTextFieldVisible(false);
  EXPECT_FALSE(presenter.textField());
  // Typing needs a field on screen; one that was made but is hidden is refused.
  EXPECT_FALSE(host->textField().type("x", error));
  EXPECT_EQ(error, "no text field on screen");
}

// Before initTextField, a text or a visibility change must neither create a field nor leave
// anything behind: the text is dropped with a log line and reads back as empty.
TEST_F(DesktopDialogTest, TheTextFieldBeforeItIsMadeIgnoresTheGame) {
  CommonNativeBridge::setTextFieldString("lost?");
  CommonNativeBridge::setTextFieldVisible(true);
  EXPECT_FALSE(presenter.textField());
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "");
  EXPECT_TRUE(log.contains("setTextFieldString before initTextField ignored"));
}

}  // namespace
