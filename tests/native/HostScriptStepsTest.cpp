/*
 * Runs short scripts against a live desktop host and checks both the runner's return value, 0 when
 * the steps succeed and 1 when one fails, and what the game receives. The steps are registered for
 * the fixture's host, and their effects on the game are read back through the bridges and
 * videoCodes. A frames step also pumps the host, which is what delivers waiting reports.
 */
#include "DesktopHostFixture.h"
#include "Harness.h"
#include "Native/AdNativeBridge.h"
#include "Native/AMoAdModule.h"
#include "Native/CommonNativeBridge.h"
#include "ScriptRunner.h"
#include "host/HostScriptSteps.h"
#include "scene/Director.h"

using NativeExt::CommonNativeBridge;

namespace {

// The host's steps in the script runner, with the host pumped before every frame as the
// desktop shell does.
class HostScriptStepsTest : public native_test::DesktopHostTest {
 protected:
  void SetUp() override {
    // The base SetUp creates the host that registerHostScriptSteps is given below, so it has to
    // run first.
    DesktopHostTest::SetUp();
    engine::Director::getInstance()->reset();
    harness.addFramePump([this](float dt) { pump(dt); });
    registerHostScriptSteps(runner, *host);
  }
  void TearDown() override {
    engine::Director::getInstance()->reset();
    DesktopHostTest::TearDown();
  }
  int run(const std::string& script) { return runner.runText(script, "test"); }

  Harness harness;
  // Built from harness, so it must stay declared after it.
  ScriptRunner runner{harness};
};

TEST_F(HostScriptStepsTest, AScriptAnswersADialogAndTheGameSeesIt) {
  std::vector<int> answers;
  CommonNativeBridge::showReview([&](int code) { answers.push_back(code); }, "レビュー", "どう?", "あとで",
                                 "レビューする");
  EXPECT_EQ(run("answer \"レビューする\"\nframes 1\n"), 0);
  EXPECT_EQ(answers, std::vector<int>{1});
  EXPECT_EQ(run("answer OK\n"), 1) << "the dialog has gone";
}

TEST_F(HostScriptStepsTest, AScriptTypesIntoTheTextField) {
  CommonNativeBridge::initTextField(20, 80, 200, 150, "");
  CommonNativeBridge::setTextFieldVisible(true);
  // The quotes keep the trailing space, and the second step appends: "ステージ1 " plus "😀" gives the
  // text below.
  EXPECT_EQ(run("type \"ステージ1 \"\ntype \"😀\"\n"), 0);
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "ステージ1 😀");
  EXPECT_EQ(run("type \"\xff\"\n"), 1);
  CommonNativeBridge::setTextFieldVisible(false);
  EXPECT_EQ(run("type more\n"), 1);
}

TEST_F(HostScriptStepsTest, AScriptWatchesSkipsOrFailsTheVideo) {
  struct Case {
    const char* step;
    std::vector<int> codes;
  };
  // The expected codes leave out 100 because the start-up report is pumped out and cleared before
  // a video is shown.
  const Case cases[] = {{"video watch", {102, 105, 104}}, {"video skip", {102, 106}}, {"video fail", {102, 103}}};
  EXPECT_EQ(run("frames 1\n"), 0);  // the start-up report
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    videoCodes.clear();
    NativeExt::AdNativeBridge::showAdstirVideo();
    EXPECT_EQ(run(std::string(c.step) + "\nframes 1\n"), 0);
    EXPECT_EQ(videoCodes, c.codes);
  }
  EXPECT_EQ(run("video watch\n"), 1) << "no video on screen";
  EXPECT_EQ(run("video rewind\n"), 1);
}

TEST_F(HostScriptStepsTest, AScriptExpectsAnalyticsEvents) {
  CommonNativeBridge::sendEvent("Gacha3", "12", "", 1);
  // The category alone matches the event; a second word must match as well, so 12 passes and 13
  // fails.
  EXPECT_EQ(run("expect event Gacha3\nexpect event Gacha3 12\n"), 0);
  EXPECT_EQ(run("expect event Gacha3 13\n"), 1);
  EXPECT_EQ(run("expect event Twitter1\n"), 1);
}

TEST_F(HostScriptStepsTest, AScriptClosesTheAdOnScreen) {
  NativeExt::AMoAdModule::showInterstitialAd("slot");
  EXPECT_EQ(run("ad close\n"), 0);
  EXPECT_FALSE(presenter.interstitial());
  EXPECT_EQ(run("ad close\n"), 1);
}

}  // namespace
