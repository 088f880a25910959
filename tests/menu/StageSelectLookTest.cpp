#include <filesystem>
#include <string>

#include "Menu/CharacterSelectScene.h"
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
    // Area 1's tint on the empty background beside the grid.
    EXPECT_EQ(rgb(page, 20, 1300), 0xFBCF9Cu);

    scene->getPageView(StageType::kNormal)->scrollToPage(1);
    harness.seconds(1);
    const engine::Image warning = capture("select_stage_warning" + suffix);
    EXPECT_NE(rgb(warning, 20, 1300), rgb(page, 20, 1300));
    EXPECT_GT(differing(page, warning), 1000);
    scene->pushCloseWarningPopup(nullptr, ButtonVane::TouchType::kEnded);
    harness.seconds(1.5f);

    scene->pushEventStage(nullptr, ButtonVane::TouchType::kEnded);
    harness.seconds(1);
    const engine::Image events = capture("select_stage_event" + suffix);
    EXPECT_GT(differing(page, events), 1000);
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
    EXPECT_GT(differing(list, popup), 2000);
  }
}

}  // namespace
