/*
 * Checks how ButtonVane objects, held by an adapter under an id, bind to buttons found by path and
 * pass touches to handlers. The tests raise touches on real buttons in a running scene, and a
 * recording audio backend notes the taps that sound. Handlers log a label, the touch type and the
 * number of sounds so far, so one string proves both delivery and order. The held button is static
 * state shared by the vanes, and its release depends on frames being run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneBase/ButtonVaneAdapter.h"
#include "TestSupport.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"

using engine::Node;
using TouchType = engine::Widget::TouchEventType;

namespace {

// The sound expected from a button registered with the default info, which names no sound of its
// own.
constexpr const char* kTap = "game_res/sound/se/se_tap.mp3";

// A layout button whose touch events the test can raise directly.
class PressableButton : public engine::Button {
 public:
  static PressableButton* make(const std::string& name) {
    auto* button = new PressableButton();
    button->init();
    // Hands the reference from new to the pool, so a button must get a parent before the next
    // frame or it is destroyed.
    button->autorelease();
    button->setName(name);
    return button;
  }
  using engine::Button::emit;
};

class ButtonVaneTest : public ::testing::Test {
 protected:
  // The director is reset before building the tree, so frames and timers of an earlier test do not
  // carry over. The buttons exist before a test registers them, since paths are looked up at
  // registration.
  void SetUp() override {
    director_ = engine::Director::getInstance();
    director_->reset();
    director_->runWithScene(engine::Scene::create());
    root_ = Node::create();
    director_->getRunningScene()->addChild(root_);
    a_ = addButton(root_, "button_a");
    b_ = addButton(root_, "button_b");
    adapter_.initBtn();
  }
  // Runs before the members are destroyed, so adapter_ and its vanes go after the director has
  // been reset.
  void TearDown() override { director_->reset(); }

  PressableButton* addButton(Node* parent, const std::string& name) {
    PressableButton* button = PressableButton::make(name);
    parent->addChild(button);
    return button;
  }
  // A frame is 1/60 s, so 18 frames make 0.3 s and 15 make 0.25 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director_->mainLoop(1.f / 60);
  }
  static void tap(PressableButton* button) {
    button->emit(TouchType::kBegan);
    button->emit(TouchType::kEnded);
  }
  // A handler that records which event reached it and how many taps had sounded by then.
  ButtonVane::Callback recorder(const std::string& label) {
    // The label is copied because the handler outlives the call. An entry such as "ended:2:1"
    // means the ended event, type 2, arrived after one sound had played.
    return [this, label](engine::Ref*, TouchType type) {
      events_.push_back(label + ":" + std::to_string(static_cast<int>(type)) + ":" +
                        std::to_string(recording_.playedEffects().size()));
    };
  }

  testing_support::TempWritableDir dir_;
  // A fixture object is built for each test, so the backend is requested anew before the body
  // runs.
  engine::RecordingAudioBackend& recording_ = engine::AudioEngine::getInstance().useRecordingBackend();
  engine::Director* director_ = nullptr;
  Node* root_ = nullptr;
  PressableButton* a_ = nullptr;
  PressableButton* b_ = nullptr;
  ButtonVaneAdapter<int> adapter_;
  std::vector<std::string> events_;
};

TEST_F(ButtonVaneTest, TapSoundPlaysBeforeTheEndedHandler) {
  // The last argument becomes the button's tag, which is read back below.
  adapter_.addBtnDefaultInfo(1, root_, "//button_a", 7);
  adapter_.registerBtnFuncEnded(1, recorder("ended"));
  tap(a_);
  // The trailing 1 is the point: the sound was already recorded when the handler ran.
  EXPECT_EQ(events_, std::vector<std::string>{"ended:2:1"});
  EXPECT_EQ(recording_.playedEffects(), std::vector<std::string>{kTap});
  EXPECT_EQ(a_->getTag(), 7);
  EXPECT_EQ(ButtonVane::getPushID(), 0u);
}

TEST_F(ButtonVaneTest, CancelledTouchRunsOnlyTheCancelHandlerWithoutSound) {
  adapter_.addBtnDefaultInfo(1, root_, "//button_a");
  // This form takes every touch type: 0 for began, 1 for moved and 3 for cancelled, all with no
  // sound before them.
  adapter_.registerBtnFunc(1, recorder("any"));
  a_->emit(TouchType::kBegan);
  a_->emit(TouchType::kMoved);
  a_->emit(TouchType::kCanceled);
  EXPECT_EQ(events_, (std::vector<std::string>{"any:0:0", "any:1:0", "any:3:0"}));
  EXPECT_TRUE(recording_.playedEffects().empty());
  // A cancel must also free the held mark, or exclusive buttons would stay blocked.
  EXPECT_EQ(ButtonVane::getPushID(), 0u);
}

TEST_F(ButtonVaneTest, ExclusiveButtonIgnoresOthersUntilTheReleaseIntervalHasPassed) {
  for (int id : {1, 2}) {
    ButtonVane* vane = adapter_.addBtnDefaultInfo(id, root_, id == 1 ? "//button_a" : "//button_b");
    // Sets the vane up a second time on the path it has just bound, now as an exclusive button;
    // the default info leaves it non-exclusive.
    ASSERT_TRUE(vane->setBaseProc(root_, vane->buttonPath, "", "", "", true, true, -1));
    // The held mark stays for half a second after the finger lifts, which is the time the frame
    // counts below are measured against.
    vane->setReleaseInterval(0.5f);
  }
  adapter_.registerBtnFuncBegan(2, recorder("b"));
  adapter_.registerBtnFuncEnded(2, recorder("b"));

  tap(a_);
  frames(18);  // 0.3 s: a is still marked as held
  tap(b_);
  EXPECT_TRUE(events_.empty());
  // The one sound is a's. The ignored tap on b ran no handler and made no sound either.
  EXPECT_EQ(recording_.playedEffects().size(), 1u);

  // 18 + 15 = 33 frames, or 0.55 s since the release.
  frames(15);  // past 0.5 s
  EXPECT_EQ(ButtonVane::getPushID(), 0u);
  tap(b_);
  // Began sees one sound, that of a; b's own tap sounds before its ended handler, which sees two.
  EXPECT_EQ(events_, (std::vector<std::string>{"b:0:1", "b:2:2"}));
}

TEST_F(ButtonVaneTest, NonExclusiveButtonsTakeTouchesWhileAnotherIsHeld) {
  adapter_.addBtnDefaultInfo(1, root_, "//button_a");
  adapter_.addBtnDefaultInfo(2, root_, "//button_b");
  adapter_.registerBtnFuncEnded(2, recorder("b"));
  // No end follows, so a is still held when b is tapped.
  a_->emit(TouchType::kBegan);
  tap(b_);
  EXPECT_EQ(events_, std::vector<std::string>{"b:2:1"});
}

TEST_F(ButtonVaneTest, LockAndUnlock) {
  adapter_.addBtnDefaultInfo(1, root_, "//button_a");
  // With these arguments the button is disabled but keeps its bright look and its touch setting.
  // The pair false, true used below dims it and turns touch off as well.
  adapter_.lockButton(1, true, false);
  EXPECT_FALSE(a_->isEnabled());
  EXPECT_TRUE(a_->isBright());
  EXPECT_TRUE(a_->isTouchEnabled());
  adapter_.unlockButton(1);
  EXPECT_TRUE(a_->isEnabled());
  EXPECT_TRUE(a_->isBright());

  adapter_.lockButton(1, false, true);
  EXPECT_FALSE(a_->isEnabled());
  EXPECT_FALSE(a_->isBright());
  EXPECT_FALSE(a_->isTouchEnabled());
  // Unlocking takes no such arguments and restores all three properties whichever way the button
  // was locked.
  adapter_.unlockButton(1);
  EXPECT_TRUE(a_->isEnabled());
  EXPECT_TRUE(a_->isBright());
  EXPECT_TRUE(a_->isTouchEnabled());
}

TEST_F(ButtonVaneTest, ReRegistrationRebindsTheSameVaneAndDropsItsHandlers) {
  ButtonVane* first = adapter_.addBtnDefaultInfo(1, root_, "//button_a");
  adapter_.registerBtnFuncEnded(1, recorder("old"));
  ButtonVane* second = adapter_.addBtnDefaultInfo(1, root_, "//button_b");
  // Pointers handed out earlier stay valid after an id is registered again.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->buttonPath, "//button_b");
  tap(b_);
  EXPECT_TRUE(events_.empty());
  // The tap sounds, so b is bound and the silence of the old handler is not due to a missing
  // button.
  EXPECT_EQ(recording_.playedEffects().size(), 1u);
}

TEST_F(ButtonVaneTest, PathsThatFindNoButtonStillRegisterButBindNothing) {
  Node* plain = Node::create();
  plain->setName("plain");
  root_->addChild(plain);
  // One path matches no node, the other a node that is not a button. Both end the same way: the id
  // is known, the stored path is empty.
  for (const char* path : {"//missing", "//plain"}) {
    ButtonVane* vane = adapter_.addBtnDefaultInfo(3, root_, path);
    ASSERT_NE(vane, nullptr) << path;
    EXPECT_TRUE(adapter_.hasButton(3));
    EXPECT_TRUE(vane->buttonPath.empty()) << path;
    adapter_.lockButton(3, false, true);  // nothing to lock
  }
  // Locking an unbound vane must not fall through to some other button.
  EXPECT_TRUE(a_->isEnabled());
}

TEST_F(ButtonVaneTest, UnknownIdsAreIgnored) {
  adapter_.registerBtnFuncEnded(42, recorder("x"));
  adapter_.lockButton(42, false, true);
  adapter_.unlockButton(42);
  // Registering a handler for an unknown id does not create an entry for it.
  EXPECT_FALSE(adapter_.hasButton(42));
  EXPECT_EQ(adapter_.getButton(42), nullptr);
}

TEST_F(ButtonVaneTest, StringKeyedAdapterWorksAlike) {
  ButtonVaneAdapter<std::string> named;
  named.addBtnDefaultInfo("ok", root_, "//button_a");
  named.registerBtnFuncEnded("ok", recorder("ok"));
  tap(a_);
  EXPECT_EQ(events_, std::vector<std::string>{"ok:2:1"});
  EXPECT_EQ(named.getButton("none"), nullptr);
}

TEST_F(ButtonVaneTest, TouchesAfterTheAdapterIsGoneDoNothing) {
  {
    ButtonVaneAdapter<int> shortLived;
    shortLived.addBtnDefaultInfo(1, root_, "//button_a");
    shortLived.registerBtnFuncEnded(1, recorder("gone"));
    // Until a frame ends, the pool would keep the vane alive past the adapter's scope and the tap
    // could still reach it.
    frames(1);  // drain the autorelease pool: the adapter holds the only reference
  }
  // The button outlives its vane and still gets touches, so what was attached to it must notice
  // that the vane is gone.
  tap(a_);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(recording_.playedEffects().empty());
}

}  // namespace
