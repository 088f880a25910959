#include <filesystem>
#include <string>

#include "Menu/CharacterSelectScene.h"
#include "Menu/StageSelectPages.h"
#include "Menu/StageSelectScene.h"
#include "SceneBase/CsbUtil.h"
#include "StageSelectFixture.h"
#include "render/Image.h"
#include "render/SdlRenderBackend.h"
#include "ui/PageView.h"

// Both select screens captured offscreen at a tall and a short window, as a player sees them.
// The PNGs stay in the test's working directory (select_*.png) for the eye; the checks read
// the pixels that tell a finished screen from a broken one.
namespace {

class StageSelectLookTest : public SelectSceneTest {
 protected:
  void offscreen(int width, int height) {
    director()->reset();
    director()->setRenderBackend(engine::SdlRenderBackend::createOffscreen(width, height));
    director()->setDesignResolutionSize(960, 1704);
  }
  void TearDown() override {
    director()->reset();
    director()->setRenderBackend(std::make_unique<engine::NullRenderBackend>());
    SelectSceneTest::TearDown();
  }
  engine::Image capture(const std::string& name) {
    const std::string file = dir.path() + name;
    EXPECT_TRUE(harness.screenshot(file));
    std::filesystem::copy_file(file, name, std::filesystem::copy_options::overwrite_existing);
    engine::Image shot;
    EXPECT_TRUE(shot.initWithFile(file));
    return shot;
  }
  // RGB at a design point (y up) of a capture whose width is `pixelsWide`.
  static uint32_t rgb(const engine::Image& shot, float x, float y) {
    const float scale = shot.getWidth() / 960.f;
    return shot.pixelAt(static_cast<int>(x * scale), shot.getHeight() - 1 - static_cast<int>(y * scale)) >> 8;
  }
  static uint32_t rgbAtNode(const engine::Image& shot, engine::Node* node) {
    const engine::Vec2 centre = node->getWorldCenter();
    return rgb(shot, centre.x, centre.y);
  }
  static int brightness(uint32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); }
  static int differing(const engine::Image& a, const engine::Image& b) {
    int count = 0;
    for (int y = 0; y < a.getHeight(); y += 4)
      for (int x = 0; x < a.getWidth(); x += 4) count += a.pixelAt(x, y) != b.pixelAt(x, y);
    return count;
  }
};

TEST_F(StageSelectLookTest, StageSelectPagesAndTheAreaWarning) {
  for (int height : {960, 900}) {
    SCOPED_TRACE(height);
    offscreen(540, height);
    fillModel(27, 3);
    clearStages(1, 3);
    model().userStages[2].coins = {{1, true}, {2, true}};
    // The tall window shows an event on, the short one the page without events.
    model().stageEvents.clear();
    if (height == 960) addEvent(1, "2024-05-01 00:00:00", "2024-05-20 00:00:00");
    StageSelectScene* scene = run<StageSelectScene>();
    harness.seconds(1);
    const std::string suffix = "_" + std::to_string(height) + ".png";
    const engine::Image page = capture("select_stage" + suffix);
    // Area 1's tint on the empty background beside the grid, and each of the page's nine cells
    // drawn over it (none hidden, none left out).
    const uint32_t tint = rgb(page, 20, 1300);
    EXPECT_EQ(tint, 0xFBCF9Cu);
    engine::PageView* normal = scene->getPageView(StageType::kNormal);
    ASSERT_NE(normal, nullptr);
    ASSERT_FALSE(normal->getPages().empty());
    for (int j = 0; j < 9; ++j) {
      engine::Node* cell = CsbUtil::findTarget(normal->getPages()[0], StageSelectPages::stagePath(j));
      ASSERT_NE(cell, nullptr) << j;
      EXPECT_NE(rgbAtNode(page, cell), tint) << "stage cell " << j;
    }

    normal->scrollToPage(1);
    harness.seconds(1);
    const engine::Image warning = capture("select_stage_warning" + suffix);
    // The shade darkens the tint, and the warning's OK is drawn over the page.
    EXPECT_LT(brightness(rgb(warning, 20, 1300)), brightness(tint));
    engine::Node* popup = scene->getChildByName("popupWarning");
    ASSERT_NE(popup, nullptr);
    engine::Node* ok = popup->findNode("//button_close");
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(rgbAtNode(warning, ok), rgbAtNode(page, ok));
    scene->pushCloseWarningPopup(nullptr, ButtonVane::TouchType::kEnded);
    harness.seconds(1.5f);

    scene->pushEventStage(nullptr, ButtonVane::TouchType::kEnded);
    harness.seconds(1);
    const engine::Image events = capture("select_stage_event" + suffix);
    // The event page shows its first cell, or the closed notice, over its own tint.
    engine::PageView* eventPages = scene->getPageView(StageType::kEvent);
    ASSERT_NE(eventPages, nullptr);
    ASSERT_FALSE(eventPages->getPages().empty());
    engine::Node* shown = CsbUtil::findTarget(eventPages->getPages()[0],
                                              height == 960 ? StageSelectPages::stagePath(0) : "//event_close");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_NE(rgbAtNode(events, shown), rgb(events, 20, 1300)) << "drawn over the event page's tint";
  }
}

TEST_F(StageSelectLookTest, CharacterSelectListAndDescription) {
  for (int height : {960, 900}) {
    SCOPED_TRACE(height);
    offscreen(540, height);
    fillModel(27, 3);
    model().userCharacters[4] = UserCharacter{4, true, 12};
    CharacterSelectScene* scene = run<CharacterSelectScene>();
    harness.seconds(1);
    const std::string suffix = "_" + std::to_string(height) + ".png";
    const engine::Image list = capture("select_chara" + suffix);
    scene->showCharacterDescriptionPopup(4);
    harness.seconds(1);
    const engine::Image popup = capture("select_chara_popup" + suffix);
    // The description is drawn over the list: its close button where the list showed something else.
    engine::Node* shown = scene->getChildByName(CharacterSelectScene::kPopupName);
    ASSERT_NE(shown, nullptr);
    engine::Node* close = shown->findNode("//button_close");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(rgbAtNode(popup, close), rgbAtNode(list, close));
    EXPECT_GT(differing(list, popup), 2000);
  }
}

}  // namespace
