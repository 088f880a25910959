#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SceneTest.h"
#include "TestSupport.h"
#include "ui/FontRenderer.h"

using namespace engine;

namespace {

// The font file the build names may be missing on a player's machine: the renderer says so and
// takes the Japanese font fontconfig names; a file that is no font draws no text and the game
// goes on.
class FontFileTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    usual_ = FontRenderer::getInstance().getFontPath();
    if (usual_.empty()) GTEST_SKIP() << "no Japanese font on this machine";
  }
  void TearDown() override {
    if (!usual_.empty()) FontRenderer::getInstance().setFontFile(usual_);
    SceneTest::TearDown();
  }
  Texture2D* renderSample() {
    TextStyle style;
    style.text = "ステージ 1";
    return FontRenderer::getInstance().render(style);
  }
  std::string usual_;
};

TEST_F(FontFileTest, AMissingFontFileIsLoggedAndFontconfigsFontDraws) {
  testing_support::LogCapture log;
  FontRenderer::getInstance().setFontFile("/nonexistent/tavisu/font.ttf");
  const std::string path = FontRenderer::getInstance().getFontPath();
  EXPECT_TRUE(log.contains("FontRenderer: font file /nonexistent/tavisu/font.ttf not found; asking fontconfig"));
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path, "/nonexistent/tavisu/font.ttf");
  EXPECT_NE(renderSample(), nullptr);
}

TEST_F(FontFileTest, AFileThatIsNoFontDrawsNoTextAndSaysWhy) {
  testing_support::TempWritableDir dir;
  const std::string file = dir.path() + "not_a_font.ttf";
  std::ofstream(file) << "plain text, not a font";
  testing_support::LogCapture log;
  FontRenderer::getInstance().setFontFile(file);
  EXPECT_EQ(renderSample(), nullptr);
  EXPECT_TRUE(log.contains("FontRenderer: cannot open " + file));
  FontRenderer::getInstance().setFontFile(usual_);
  EXPECT_NE(renderSample(), nullptr);  // a good file afterwards draws again
}

}  // namespace
