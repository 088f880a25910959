#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "TestSupport.h"
#include "ui/EditBox.h"
#include "ui/FontRenderer.h"
#include "ui/Text.h"

using namespace engine;

namespace {

using TextBoundsTest = testing_support::SceneTest;

std::string lines(int count, int length, const std::string& unit) {
  std::string line;
  for (int i = 0; i < length; ++i) line += unit;
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + line;
  return text;
}

// Outside text of any size gives a picture within the bounds, cut on a code point boundary,
// and says what was cut.
TEST_F(TextBoundsTest, HugeTextIsCutToTheLargestPicture) {
  if (FontRenderer::getInstance().getFontPath().empty()) GTEST_SKIP() << "no Japanese font on this machine";
  const struct {
    const char* name;
    std::string text;
    float size;
  } cases[] = {
      {"1000 lines of 1000 characters", lines(1000, 1000, "a"), 24},
      {"one line of 3 MB", std::string(3u << 20, 'x'), 24},
      {"long Japanese lines in a large font", lines(50, 400, "日"), 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    Text* label = Text::create(c.text, c.size);
    // The picture, in pixels, is the content size at the screen's pixels per point.
    const float scale = FontRenderer::currentPixelScale();
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_LE(size.width * scale, FontRenderer::kMaxTextureSide + 0.5f);
    EXPECT_LE(size.height * scale, FontRenderer::kMaxTextureSide + 0.5f);
    EXPECT_TRUE(log.contains("FontRenderer: text of " + std::to_string(c.text.size()) + " bytes cut to"));
    EXPECT_EQ(label->getString(), c.text);  // the node keeps its text; only the picture is cut
  }
}

TEST_F(TextBoundsTest, UnusableFontSizesAreRefusedAndTheLastSizeStays) {
  const float cases[] = {std::nanf(""), std::numeric_limits<float>::infinity(), 2147483648.0f, 1e30f, 0,
                         -12,           FontRenderer::kMaxFontSize + 1};
  Text* label = Text::create("あ", 30);
  for (float size : cases) {
    SCOPED_TRACE(size);
    testing_support::LogCapture log;
    label->setFontSize(size);
    EXPECT_EQ(label->getFontSize(), 30);
    EXPECT_TRUE(log.contains("Text: font size"));
    EXPECT_FALSE(FontRenderer::isUsableFontSize(size));
  }
  label->setFontSize(FontRenderer::kMaxFontSize);
  EXPECT_EQ(label->getFontSize(), FontRenderer::kMaxFontSize);
  // A label made with an unusable size keeps the default one.
  EXPECT_EQ(Text::create("あ", std::nanf(""))->getFontSize(), 24);
}

TEST_F(TextBoundsTest, AnEditBoxWithoutALengthKeepsTheDefaultLength) {
  EditBox* box = EditBox::create(Size(400, 80), "");
  testing_support::LogCapture log;
  box->setText(lines(1000, 1000, "a"));
  EXPECT_EQ(box->getText().size(), static_cast<size_t>(EditBox::kDefaultMaxLength));
  EXPECT_TRUE(log.contains("text of 1000999 characters cut to 256"));
  box->setMaxLength(3);
  box->setText("日本語です");
  EXPECT_EQ(box->getText(), "日本語");
}

}  // namespace

namespace {

// Fonts stay open by size and are closed when too many sizes are in use: texts of more sizes
// than stay open, drawn twice in turn, come out the same each time.
TEST_F(TextBoundsTest, TextsOfManySizesDrawTheSameAfterTheirFontsWereClosedAndReopened) {
  if (FontRenderer::getInstance().getFontPath().empty()) GTEST_SKIP() << "no Japanese font on this machine";
  std::vector<Size> first;
  for (int pass = 0; pass < 2; ++pass) {
    FontRenderer::getInstance().clearCache();  // draw again instead of reusing the pictures
    for (int size = 10; size < 50; ++size) {
      Text* label = Text::create("あa", static_cast<float>(size));
      const Size drawn = label->getContentSize();
      ASSERT_GT(drawn.height, size * 0.8f) << "size " << size << " pass " << pass;
      if (pass == 0)
        first.push_back(drawn);
      else
        EXPECT_EQ(drawn.width, first[size - 10].width) << "size " << size;
    }
  }
}

}  // namespace

namespace {

// A label with a fixed box wraps at the box's width: Japanese between any two characters (not
// before a closing mark), other text at spaces; a label without a box keeps one line.
TEST_F(TextBoundsTest, AFixedBoxWrapsItsTextAtItsWidth) {
  if (FontRenderer::getInstance().getFontPath().empty()) GTEST_SKIP() << "no Japanese font on this machine";
  const float size = 24;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"Japanese", "このエリアのステージをあと３ステージクリアすると次のエリアが解放されます。"},
      {"words", "every word of this sentence stays whole when the line is wrapped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Text* free = Text::create(c.text, size);
    Text* boxed = Text::create(c.text, size);
    boxed->setTextAreaSize(Size(200, 300));
    const Size oneLine = free->getContentSize();
    ASSERT_GT(oneLine.width, 400);
    TextStyle style;
    style.text = c.text;
    style.fontSize = size;
    style.wrapWidth = 200;
    Texture2D* wrapped = FontRenderer::getInstance().render(style);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->getContentSize().width, 200);
    EXPECT_GE(wrapped->getContentSize().height, 3 * oneLine.height - 1);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 300));
  }
}

TEST_F(TextBoundsTest, WrappingBreaksAtASpaceRatherThanInsideAWord) {
  if (FontRenderer::getInstance().getFontPath().empty()) GTEST_SKIP() << "no Japanese font on this machine";
  const auto widthOf = [](const std::string& text, int wrap) {
    TextStyle style;
    style.text = text;
    style.fontSize = 24;
    style.wrapWidth = wrap;
    Texture2D* texture = FontRenderer::getInstance().render(style);
    return texture ? texture->getContentSize().width : 0.f;
  };
  const int room = static_cast<int>(widthOf("aaaa bb", 0));  // "aaaa bb" fits, "aaaa bbbb" does not
  EXPECT_EQ(widthOf("aaaa bbbb", room), std::max(widthOf("aaaa", 0), widthOf("bbbb", 0)));
}

}  // namespace
