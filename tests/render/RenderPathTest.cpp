// The headless backend (our rasteriser) against SDL's software renderer, scene by scene: the
// two must agree closely on every picture the game can put together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "draw/ClippingNode.h"
#include "draw/DrawNode.h"
#include "FrameCapture.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/Renderer.h"
#include "render/SdlRenderBackend.h"
#include "render/SoftwareRenderBackend.h"
#include "render/Texture2D.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Size of the captured frames in pixels. The sceneries below use larger coordinates, such as a
// layer 960 wide, so they are not laid out in these units.
constexpr int kWidth = 540, kHeight = 960;

// A soft disc on a colour ramp: smooth inside, a feathered alpha rim, clear corners.
Image discPicture(int size) {
  Image image(size, size);
  // The centre lies between pixels for an even size: 31.5 for 64. The size must be at least 2, or
  // the divisions by c and by size - 1 are by zero.
  const float c = (size - 1) / 2.f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &image.pixels()[(static_cast<size_t>(y) * size + x) * 4];
      const float d = std::hypot(x - c, y - c) / c;
      p[0] = uint8_t(255 * x / (size - 1));
      p[1] = uint8_t(255 * y / (size - 1));
      p[2] = 160;
      // Alpha is full up to 5/6 of the radius and falls evenly to 0 at the rim. In the corners d
      // is above 1, and the clamp keeps the result from going negative.
      p[3] = uint8_t(255 * std::clamp((1.f - d) * 6, 0.f, 1.f));
    }
  }
  return image;
}

// A lot of sprites of one picture, as a stage has them.
Sprite* disc(Node* parent, const Vec2& at, float scale, float rotation) {
  // The picture is built again on each call, so sprites share its look but are not handed a common
  // texture here.
  Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(discPicture(64)));
  sprite->setPosition(at);
  sprite->setScale(scale);
  sprite->setRotation(rotation);
  parent->addChild(sprite);
  return sprite;
}

// Adds one node holding a mix of shapes and returns it so that the caller can move, turn or blend
// it as a whole. The polygon is concave, with a notch at (250, 360), and has a border, so both its
// filling and its outline are put to the test.
DrawNode* shapes(Node* parent) {
  DrawNode* d = DrawNode::create();
  d->drawPolygon({{100, 300}, {400, 300}, {400, 420}, {250, 360}, {100, 420}}, Color4F(0.2f, 0.6f, 0.3f, 1), 6,
                 Color4F(0.1f, 0.1f, 0.4f, 1));
  d->drawDot(Vec2(600, 350), 40, Color4F(0.9f, 0.4f, 0.1f, 1));
  d->drawSolidRect(Vec2(700, 300), Vec2(900, 420), Color4F(1, 1, 1, 0.5f));
  // A wave of joined pieces: piece i ends at x = 100 + 20 * i, where piece i + 1 starts, and
  // adding 0.3 to t gives the next start's height. The radius runs from 2 to 8, so neighbours of
  // different thickness overlap at their joints.
  for (int i = 0; i < 40; ++i) {
    const float t = i * 0.3f;
    d->drawSegment(Vec2(80 + i * 20, 600 + 80 * std::sin(t)), Vec2(100 + i * 20, 600 + 80 * std::sin(t + 0.3f)),
                   2 + i % 7, Color4F(0.1f, 0.2f + i / 80.f, 0.8f, 1));
  }
  d->drawSegment(Vec2(60, 800), Vec2(900, 830), 1, Color4F(0, 0, 0, 1));  // a hairline: no round ends
  parent->addChild(d);
  return d;
}

// One scene to be drawn by both backends. Its build function must give the same content on each
// call, since the comparison runs it once per backend.
struct Scenery {
  const char* name;
  std::function<void(Scene*)> build;
};

// The list is built once and stays in place, which lets a test take an entry's index from its
// address. The polygons entry must remain last: the shifted-shape test fetches it with back() and
// rebuilds its content by hand.
const std::vector<Scenery>& sceneries() {
  static const std::vector<Scenery> all = {
      {"sprites turned, scaled and mirrored",
       [](Scene* scene) {
         scene->addChild(LayerColor::create(Color4B(234, 246, 255, 255)));
         for (int i = 0; i < 12; ++i) {
           // The scale runs from 0.6 to 4.45 and the rotation from 0 to 192.5 degrees, so both
           // shrinking and strong enlarging are covered.
           Sprite* s = disc(scene, Vec2(90 + (i % 4) * 260, 300 + (i / 4) * 420), 0.6f + 0.35f * i, 17.5f * i);
           // Sprites 1, 4, 7 and 10 are mirrored across and 2, 6 and 10 upside down, so number 10
           // has both at once.
           s->setFlippedX(i % 3 == 1);
           s->setFlippedY(i % 4 == 2);
         }
       }},
      {"tinted and translucent sprites",
       [](Scene* scene) {
         scene->addChild(LayerColor::create(Color4B(40, 60, 90, 255)));
         scene->addChild(LayerColor::create(Color4B(255, 200, 0, 120), 960, 700));
         for (int i = 0; i < 9; ++i) {
           Sprite* s = disc(scene, Vec2(160 + (i % 3) * 320, 400 + (i / 3) * 400), 3.5f, 10.f * i);
           // With i at most 8 the values stay within a byte: red falls to 55, green rises to 240
           // and the opacity below to 252. A ninth step up in green would reach 255, a tenth would
           // wrap.
           s->setColor(Color3B(uint8_t(255 - 25 * i), uint8_t(120 + 15 * i), 200));
           s->setOpacity(uint8_t(60 + 24 * i));
         }
       }},
      {"additive, multiply and replace",
       [](Scene* scene) {
         scene->addChild(LayerColor::create(Color4B(120, 90, 60, 255)));
         disc(scene, Vec2(300, 500), 5, 0)->setBlendFunc(BlendFunc::kAdditive);
         DrawNode* multiply = shapes(scene);
         multiply->setBlendFunc(BlendFunc::kMultiply);
         multiply->setPosition(0, 600);
         // Under kNone the disc's clear corners are written as well, so the whole turned square
         // replaces what lay below.
         disc(scene, Vec2(700, 1300), 4, 30)->setBlendFunc(BlendFunc::kNone);
       }},
      {"stencils: a concave clip and one nested in it",
       [](Scene* scene) {
         scene->addChild(LayerColor::create(Color4B(250, 250, 250, 255)));
         // An L shape, so a clip that used only its bounding box would let content through in the
         // notch right of x = 300 and above y = 300.
         ClippingNode* clip = ClippingNode::create({{0, 0}, {700, 0}, {700, 300}, {300, 300}, {300, 900}, {0, 900}});
         clip->setPosition(100, 300);
         scene->addChild(clip);
         clip->addChild(LayerColor::create(Color4B(30, 30, 120, 255)));
         disc(clip, Vec2(300, 300), 8, 25);
         ClippingNode* inner = ClippingNode::create({{50, 50}, {250, 120}, {150, 600}});
         inner->setRotation(10);
         // As a child of the clip the inner stencil moves with it, and its shapes show only where
         // both stencils let them through.
         clip->addChild(inner);
         shapes(inner);
       }},
      {"labels",
       [](Scene* scene) {
         scene->addChild(LayerColor::create(Color4B(255, 244, 230, 255)));
         const char* const lines[] = {"ステージ 12 クリア!", "スコア 123,456", "もう一度あそぶ", "Tap to start"};
         for (int i = 0; i < 4; ++i) {
           // Sizes 36, 50, 64 and 78, with the third label turned, so glyphs are compared both
           // upright and slanted.
           Text* text = Text::create(lines[i], 36.f + 14 * i);
           text->setPosition(480, 1400 - i * 300);
           text->setColor(Color3B(uint8_t(60 * i), 40, uint8_t(200 - 40 * i)));
           text->setRotation(i == 2 ? -12.f : 0.f);
           scene->addChild(text);
         }
       }},
      {"polygons, dots and segments",
       [](Scene* scene) {
         scene->addChild(LayerColor::create(Color4B(197, 217, 255, 255)));
         shapes(scene);
         // The same shapes again, turned and shrunk, so that slanted edges are compared beside the
         // level ones.
         DrawNode* turned = shapes(scene);
         turned->setRotation(30);
         turned->setScale(0.8f);
         turned->setPosition(200, 500);
       }},
  };
  return all;
}

// Takes over the backend, so each call needs a new one.
Image render(std::unique_ptr<RenderBackend> backend, const Scenery& scenery) {
  return testing_support::captureOneFrame(std::move(backend), [&scenery](Scene* scene) { scenery.build(scene); });
}

struct Difference {
  double mean = 0;      // per channel, over the frame
  double farShare = 0;  // pixels with a channel off by more than the tolerance
};

// Both images must have the same size, because the loop runs over the first and reads the second
// at the same places. Channel differences of 0, 10, 30 and 0 add 40 to the sum, and with a
// tolerance of 24 the worst of them, 30, makes this one far pixel.
Difference compare(const Image& a, const Image& b, int tolerance) {
  Difference d;
  const std::vector<uint8_t>&pa = a.pixels(), &pb = b.pixels();
  long sum = 0, far = 0;
  for (size_t i = 0; i < pa.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) {
      const int diff = std::abs(int(pa[i + c]) - int(pb[i + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    far += worst > tolerance;
  }
  // The sum is per channel and so is divided by the byte count. Far pixels are counted once each
  // and divided by a quarter of it.
  d.mean = double(sum) / pa.size();
  d.farShare = double(far) / (pa.size() / 4);
  return d;
}

class RenderPathTest : public ::testing::Test {
 protected:
  // The director is shared by the whole process, so each test resets it before the next one
  // starts.
  void TearDown() override { Director::getInstance()->reset(); }
};

// Edges fall on slightly different pixels (SDL samples and rounds its own way, and draws a dot
// with corners where ours is round), so a few pixels along outlines differ; inside shapes the
// two agree within rounding.
TEST_F(RenderPathTest, MatchesSdlSoftwareRendering) {
  for (const Scenery& scenery : sceneries()) {
    const Image ours = render(SdlRenderBackend::createOffscreen(kWidth, kHeight), scenery);
    const Image sdl = render(SdlRenderBackend::createOffscreenWithSdl(kWidth, kHeight), scenery);
    // Stops before compare if a frame was not captured at the expected width.
    ASSERT_EQ(ours.getWidth(), kWidth) << scenery.name;
    ASSERT_EQ(sdl.getWidth(), kWidth) << scenery.name;
    const Difference d = compare(ours, sdl, 24);
    EXPECT_LT(d.mean, 0.5) << scenery.name;
    // Of the 540 x 960 = 518400 pixels at most 2073 may be off by more than 24. The mean alone
    // would hide a small shape that is missing altogether.
    EXPECT_LT(d.farShare, 0.004) << scenery.name;
    // The variable names a folder. When set, each scenery leaves our frame, SDL's and a difference
    // picture there, numbered by its place in the list, whether or not it passed.
    if (std::getenv("TAVISU_RENDER_DUMP")) {
      const std::string base =
          std::string(std::getenv("TAVISU_RENDER_DUMP")) + "/" + std::to_string(&scenery - sceneries().data());
      ours.saveToPNG(base + "_ours.png");
      sdl.saveToPNG(base + "_sdl.png");
      Image diff(kWidth, kHeight);
      for (size_t i = 0; i < diff.pixels().size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
          worst = std::max(worst, std::abs(int(ours.pixels()[i + c]) - int(sdl.pixels()[i + c])));
        // Red marks the pixels counted as far, by the same 24 as above. Green shows smaller
        // differences ten times enlarged and is full from 26 on.
        diff.pixels()[i] = uint8_t(worst > 24 ? 255 : 0);
        diff.pixels()[i + 1] = uint8_t(std::min(255, worst * 10));
        diff.pixels()[i + 2] = 0;
        diff.pixels()[i + 3] = 255;
      }
      diff.saveToPNG(base + "_diff.png");
    }
    std::printf("%-50s mean %.3f far %.4f%%\n", scenery.name, d.mean, 100 * d.farShare);
  }
}

// The comparison above must be able to fail: a frame with one drawing moved by a few pixels is
// far from the original.
TEST_F(RenderPathTest, TheComparisonSeesAShiftedShape) {
  const Scenery& shapesScenery = sceneries().back();
  const Image a = render(SdlRenderBackend::createOffscreen(kWidth, kHeight), shapesScenery);
  // A copy of the last scenery with the first group of shapes moved by 8. The rest must stay equal
  // to that entry, or the test would measure more than the shift.
  const Scenery shifted{"shifted", [](Scene* scene) {
                          scene->addChild(LayerColor::create(Color4B(197, 217, 255, 255)));
                          shapes(scene)->setPosition(8, 0);
                          DrawNode* turned = shapes(scene);
                          turned->setRotation(30);
                          turned->setScale(0.8f);
                          turned->setPosition(200, 500);
                        }};
  const Image b = render(SdlRenderBackend::createOffscreen(kWidth, kHeight), shifted);
  // Both frames come from the same backend, so the shift alone causes the difference. The
  // tolerance and share are those of the comparison test and need to change along with them.
  EXPECT_GT(compare(a, b, 24).farShare, 0.004);
}

}  // namespace
