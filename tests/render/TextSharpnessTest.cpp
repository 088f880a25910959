#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FrameCapture.h"
#include "render/Image.h"
#include "render/SoftwareRenderBackend.h"
#include "scene/Scene.h"
#include "ui/FontRenderer.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Small kanji with many strokes, as in the character descriptions.
const char* const kLine = "苦手な雨の日に生まれた子";

// The line at design size 32 (18 pixels at the default 540-wide window), white on black, in a
// window of the given width at 9:16.
Image drawLine(int width) {
  return testing_support::captureOneFrame(std::make_unique<SoftwareRenderBackend>(width, width * 16 / 9),
                                          [](Scene* scene) {
                                            Text* label = Text::create(kLine, 32);
                                            label->setAnchorPoint(Vec2(0, 0));
                                            label->setPosition(64, 800);
                                            scene->addChild(label);
                                          });
}

// Each 2 x 2 block of `big` averaged into one pixel.
Image halve(const Image& big) {
  Image small(big.getWidth() / 2, big.getHeight() / 2);
  for (int y = 0; y < small.getHeight(); ++y) {
    for (int x = 0; x < small.getWidth(); ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) sum += big.pixels()[((2 * y + dy) * big.getWidth() + 2 * x + dx) * 4 + c];
        }
        small.pixels()[(y * small.getWidth() + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return small;
}

// Where the line lies (pictures for a person to look at): 4 x zoom of the area around it.
Image crop(const Image& frame) {
  const int x0 = 30, y0 = 470, w = 240, h = 40, zoom = 4;
  Image out(w * zoom, h * zoom);
  for (int y = 0; y < h * zoom; ++y) {
    for (int x = 0; x < w * zoom; ++x) {
      for (int c = 0; c < 4; ++c) {
        out.pixels()[(y * w * zoom + x) * 4 + c] =
            frame.pixels()[((y0 + y / zoom) * frame.getWidth() + x0 + x / zoom) * 4 + c];
      }
    }
  }
  return out;
}

// The red channel at (x, y) averaged over 3 x 3 pixels: a stroke half a pixel off counts
// little, a stroke missing counts in full.
int blurred(const Image& image, int x, int y) {
  int sum = 0, n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= image.getWidth() || py >= image.getHeight()) continue;
      sum += image.pixels()[(static_cast<size_t>(py) * image.getWidth() + px) * 4];
      ++n;
    }
  }
  return n ? sum / n : 0;
}

// Mean difference of the red channel, softened, over the box that holds either picture's ink (the line).
double inkDifference(const Image& a, const Image& b) {
  int left = a.getWidth(), right = -1, top = a.getHeight(), bottom = -1;
  for (int y = 0; y < a.getHeight(); ++y) {
    for (int x = 0; x < a.getWidth(); ++x) {
      const size_t i = (static_cast<size_t>(y) * a.getWidth() + x) * 4;
      if (a.pixels()[i] == 0 && b.pixels()[i] == 0) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  long sum = 0, count = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      sum += std::abs(blurred(a, x, y) - blurred(b, x, y));
      ++count;
    }
  }
  return count ? static_cast<double>(sum) / count : 0;
}

// The picture a nearest-pixel scale of `big` to `width` x `height` gives.
Image nearest(const Image& big, int width, int height) {
  Image small(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int bx = x * big.getWidth() / width, by = y * big.getHeight() / height;
      for (int c = 0; c < 4; ++c) {
        small.pixels()[(y * width + x) * 4 + c] = big.pixels()[(by * big.getWidth() + bx) * 4 + c];
      }
    }
  }
  return small;
}

TEST(TextSharpnessTest, SmallKanjiAtTheDefaultWindowMatchTheLineDrawnTwiceAsLargeAndFilteredDown) {
  if (FontRenderer::getInstance().getFontPath().empty()) GTEST_SKIP() << "no Japanese font on this machine";
  const Image shown = drawLine(540);
  const Image reference = halve(drawLine(1080));
  ASSERT_EQ(shown.getWidth(), reference.getWidth());
  ASSERT_EQ(shown.getHeight(), reference.getHeight());
  const double difference = inkDifference(shown, reference);
  if (const char* dir = std::getenv("TEXT_SHARPNESS_DIR")) {
    crop(shown).saveToPNG(std::string(dir) + "/shown.png");
    crop(reference).saveToPNG(std::string(dir) + "/reference.png");
  }
  EXPECT_LT(difference, 16.0) << "the line drawn at its size on screen";
  // What a text drawn at design size and scaled to the window by nearest pixel looks like: its
  // lost strokes put it far further from the reference.
  const Image designSized = drawLine(960);
  const double sampled = inkDifference(nearest(designSized, shown.getWidth(), shown.getHeight()), reference);
  EXPECT_LT(difference * 1.5, sampled) << "no sharper than the design-size line sampled down";
  std::printf("ink difference %.2f; the design-size line sampled down %.2f\n", difference, sampled);
}

}  // namespace
