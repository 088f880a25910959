/*
 * Drives a DesktopHost and its EnginePresenter over a running scene and checks what a player would
 * see and touch. Tests call the native bridges, look up the nodes that appear by their
 * "//host_..." paths, and tap them through the harness, so touches go by screen position and not
 * straight to a node. Answers come back through callbacks or bridge getters. Setup order matters:
 * the director gets its scene before the host is installed, and the frame pump is what later gives
 * the host its time.
 */
#include <gtest/gtest.h>

#include "DesktopHostFixture.h"
#include "Harness.h"
#include "Native/AMoAdModule.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "TestSupport.h"
#include "host/EnginePresenter.h"
#include "layout/LayoutReader.h"
#include "base/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/TextInputFocus.h"

using engine::Director;
using engine::Node;
using NativeExt::CommonNativeBridge;

namespace {

// The host drawn with engine nodes over a running scene, driven by touches as the player
// drives it.
class EnginePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    Director::getInstance()->runWithScene(engine::Scene::create());
    CommonNativeBridge::showMsgBox(nullptr, "");
    // The lambda captures the fixture, so TearDown clears it before the fixture goes away.
    NativeExt::AdNativeBridge::setAdCallBack([this](int code) { videoCodes.push_back(code); });
    host = std::make_unique<DesktopHost>(presenter, launcher, DesktopHost::Options());
    host->install();
    // The pump dereferences host, so no harness frame may run once TearDown has reset it.
    harness.addFramePump([this](float dt) { host->pump(dt); });
    harness.frame();
  }
  void TearDown() override {
    host.reset();
    NativeExt::AdNativeBridge::setAdCallBack(nullptr);
    Director::getInstance()->reset();
  }
  Node* find(const std::string& path) const { return harness.findNode(path); }
  // Gives "" both for a missing node and for one without text, so comparing with a non-empty text
  // also proves that the node exists.
  std::string textAt(const std::string& path) const {
    std::string text;
    Node* node = find(path);
    if (node) node->getDisplayedText(text);
    return text;
  }
  // The touch goes to the node's world centre, so whatever lies on top there receives it. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void tap(const std::string& path) {
    Node* node = find(path);
    ASSERT_NE(node, nullptr) << path;
    harness.tap(node->getWorldCenter());
  }

  testing_support::TempWritableDir dir;
  native_test::RecordingLauncher launcher;
  EnginePresenter presenter;
  std::unique_ptr<DesktopHost> host;
  Harness harness;
  std::vector<int> videoCodes;
};

TEST_F(EnginePresenterTest, ADialogIsDrawnOverTheSceneAndItsButtonsAnswer) {
  std::vector<int> answers;
  // The three labels become buttons 0, 1 and 2 in argument order, and the callback gets the index
  // of the tapped one.
  CommonNativeBridge::showReview([&](int code) { answers.push_back(code); }, "レビュー", "遊んでくれてありがとう",
                                 "あとで", "レビューする", std::string("もう聞かない"));
  ASSERT_NE(find("//host_dialog"), nullptr);
  EXPECT_EQ(textAt("//host_dialog_title"), "レビュー");
  EXPECT_EQ(textAt("//host_dialog_message"), "遊んでくれてありがとう");
  EXPECT_EQ(textAt("//host_dialog_button_0"), "あとで");
  EXPECT_EQ(textAt("//host_dialog_button_2"), "もう聞かない");
  tap("//host_dialog_button_1");
  // Comparing the whole vector also rules out a second answer from the same tap.
  EXPECT_EQ(answers, std::vector<int>{1});
  EXPECT_EQ(find("//host_dialog"), nullptr);
}

TEST_F(EnginePresenterTest, TheDialogTakesTheTouchesMeantForTheGame) {
  int gamePresses = 0;
  engine::Button* gameButton = engine::Button::create();
  gameButton->setContentSize(engine::Size(200, 200));
  gameButton->setPosition(150, 150);
  gameButton->addTouchEventListener([&](engine::Ref*, engine::Widget::TouchEventType type) {
    // Adds 1 only for kEnded, so the begin and end of one tap count as a single press.
    gamePresses += type == engine::Widget::TouchEventType::kEnded;
  });
  Director::getInstance()->getRunningScene()->addChild(gameButton);
  CommonNativeBridge::showMsgBox([](int) {}, "通信エラー");
  harness.tap(engine::Vec2(150, 150));
  EXPECT_EQ(gamePresses, 0);
  tap("//host_dialog_button_0");
  // The same point as before the dialog closed: the earlier zero came from the dialog and not from
  // a tap that missed the button.
  harness.tap(engine::Vec2(150, 150));
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(EnginePresenterTest, TheOverlayFollowsTheRunningScene) {
  NativeExt::AMoAdModule::registerInlineAd("slot", 0, 2, 3, 0, 0, 0);
  NativeExt::AMoAdModule::show("slot");
  ASSERT_NE(find("//host_banner"), nullptr);
  Director::getInstance()->replaceScene(engine::Scene::create());
  // Frames must run after the replacement so that the new scene takes over and the host is pumped;
  // find() then sees the banner in that scene.
  harness.frames(2);
  EXPECT_NE(find("//host_banner"), nullptr);
  EXPECT_EQ(textAt("//host_banner_label"), "AMoAd banner slot");
}

TEST_F(EnginePresenterTest, TheTextFieldTakesTypedText) {
  std::vector<bool> textInput;
  presenter.setTextInputHandler([&](bool active) { textInput.push_back(active); });
  CommonNativeBridge::initTextField(20, 80, 200, 150, "ひとこと");
  CommonNativeBridge::setTextFieldVisible(true);
  auto* box = dynamic_cast<engine::EditBox*>(find("//host_text_field"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getPlaceHolder(), "ひとこと");
  tap("//host_text_field");
  // insertText needs a focused field, which the tap above provides. The emoji takes four bytes in
  // UTF-8, so the comparison below also covers characters beyond the three-byte range.
  ASSERT_TRUE(engine::TextInputFocus::insertText("クリア😀"));
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "クリア😀");
  CommonNativeBridge::setTextFieldVisible(false);
  EXPECT_EQ(find("//host_text_field"), nullptr);
  // Exactly two changes: true when the tap gave the field focus, false when hiding took it away.
  EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
  // The bridge still returns the text after the box has left the scene; the box pointer must not
  // be used from here on.
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "クリア😀");
}

TEST_F(EnginePresenterTest, TheShareTextFieldSitsInsideTheAlertBelowItsTitle) {
  // FileUtils is shared by the whole process, so the paths are kept here and put back at the end.
  const std::vector<std::string> paths = engine::FileUtils::getInstance().getSearchPaths();
  engine::FileUtils::getInstance().addSearchPath(testing_support::resourcesDir(), true);
  Node* alert = engine::LayoutReader::getInstance().createNode("common_share_alert.csb");
  ASSERT_NE(alert, nullptr);
  const engine::Size screen = Director::getInstance()->getVisibleSize();
  alert->setPosition(screen.width / 2, screen.height / 2);
  // With this alert in the scene the field is expected to fit the alert's own nodes, so the checks
  // below measure against those and not against the rectangle passed to initTextField.
  Director::getInstance()->getRunningScene()->addChild(alert, 100, "common_share_alert");
  CommonNativeBridge::initTextField(20, 80, 200, 150, "ひとこと");  // the phone's rectangle
  CommonNativeBridge::setTextFieldVisible(true);
  auto* box = dynamic_cast<engine::EditBox*>(find("//host_text_field"));
  ASSERT_NE(box, nullptr);

  const engine::Rect field = box->getBoundingBox();
  Node* frame = alert->findNode("//popup_frame");
  // The frame's two lower corners in world space; only their x values are used, as the left and
  // right edges.
  const engine::Vec2 frameLow = frame->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 frameHigh = frame->convertToWorldSpace(engine::Vec2(frame->getContentSize().width, 0));
  EXPECT_GE(field.getMinX(), frameLow.x) << "inside the alert's left edge";
  EXPECT_LE(field.getMaxX(), frameHigh.x) << "inside the alert's right edge";
  Node* title = alert->findNode("//alert_title");
  // The title's local (0, 0) is its lower corner and y grows upwards, so the field's top must lie
  // under the title's bottom edge.
  EXPECT_LT(field.getMaxY(), title->convertToWorldSpace(engine::Vec2(0, 0)).y) << "below the title";
  EXPECT_GT(field.getMinY(), alert->findNode("//alert_screenshot_frame")->getWorldCenter().y)
      << "above the screenshot's middle";
  CommonNativeBridge::setTextFieldVisible(false);
  engine::FileUtils::getInstance().setSearchPaths(paths);
}

TEST_F(EnginePresenterTest, TheVideoCountsDownAndItsCloseButtonCancels) {
  NativeExt::AdNativeBridge::showAdstirVideo();
  EXPECT_EQ(textAt("//host_video_time"), "3");
  // Enough frames to take the countdown past its first step, from 3 to 2, but not to the next.
  harness.frames(61);
  EXPECT_EQ(textAt("//host_video_time"), "2");
  tap("//host_video_close");
  harness.frame();
  EXPECT_EQ(find("//host_video"), nullptr);
  // The full sequence is compared, so a missing, extra or reordered code fails.
  EXPECT_EQ(videoCodes, (std::vector<int>{100, 102, 106}));
}

TEST_F(EnginePresenterTest, AnInterstitialClosesWithItsButton) {
  NativeExt::AMoAdModule::showInterstitialAd("8a2c4e6f0b1d3f5a");
  ASSERT_NE(find("//host_interstitial"), nullptr);
  tap("//host_interstitial_close");
  EXPECT_EQ(find("//host_interstitial"), nullptr);
  // The host's own state is checked besides the node, since a removed node alone would not show
  // that the host regards the overlay as closed.
  EXPECT_FALSE(host->ads().isOverlayShown());
}

}  // namespace
