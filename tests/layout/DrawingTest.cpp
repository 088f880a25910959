/*
 * Checks polygon fills, stencil clipping, blending and particle emission against numbers worked
 * out by hand. The DrawingTest cases run one whole frame through a null backend and compare the
 * total area it was asked to draw, while one offscreen test reads real pixels back. The particle
 * cases need no scene: they step a system with update() and look at particle counts and distances.
 * The Director is a singleton shared by all of them, so it is reset around each test, and the
 * tests that install a backend leave a fresh null one behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "draw/ClippingNode.h"
#include "draw/DrawNode.h"
#include "particles/ParticleSystem.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// An L: the 100x100 square at the origin without its top-right quarter (area 7500).
const std::vector<Vec2> kL = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    auto backend = std::make_unique<NullRenderBackend>(Size(960, 1704));
    // Taken before the move, because backend is empty afterwards. The Director owns the object, so
    // this pointer is good until TearDown installs another backend.
    null = backend.get();
    Director::getInstance()->setRenderBackend(std::move(backend));
    Director::getInstance()->runWithScene(Scene::create());
    scene = Director::getInstance()->getRunningScene();
  }
  void TearDown() override {
    Director::getInstance()->reset();
    Director::getInstance()->setRenderBackend(std::make_unique<NullRenderBackend>());
  }
  // side is half an edge: 500 gives a 1000x1000 square centred on the parent's origin. That covers
  // the whole of kL, so the area left over is decided by the clip and not by the square.
  DrawNode* square(Node* parent, float side) {
    DrawNode* d = DrawNode::create();
    d->drawSolidRect(Vec2(-side, -side), Vec2(side, side), Color4F(1, 1, 1, 1));
    parent->addChild(d);
    return d;
  }
  NullRenderBackend* null = nullptr;
  Scene* scene = nullptr;
};

TEST_F(DrawingTest, ClippingKeepsExactlyTheConcaveStencil) {
  ClippingNode* clip = ClippingNode::create(kL);
  clip->setPosition(200, 300);
  scene->addChild(clip);
  square(clip, 500);
  Director::getInstance()->mainLoop(1.f / 60);
  // Moving the clip does not change its area. A clip to the bounding box would give 10000 and one
  // to the convex hull 8750, so 7500 proves the inner corner is respected.
  EXPECT_NEAR(null->drawnArea(), 7500, 1);
}

TEST_F(DrawingTest, NestedClipsKeepTheirIntersectionAndPopRestores) {
  ClippingNode* outer = ClippingNode::create(kL);
  scene->addChild(outer);
  ClippingNode* inner = ClippingNode::create({{25, 25}, {75, 25}, {75, 75}, {25, 75}});
  outer->addChild(inner);
  square(inner, 500);
  // Added after outer, so it shows what clip state is left behind. If either stencil were still
  // active, this 10x10 square would be cut away and the total would stay at 1875.
  DrawNode* after = DrawNode::create();  // outside both clips
  after->drawSolidRect(Vec2(500, 500), Vec2(510, 510), Color4F(1, 1, 1, 1));
  scene->addChild(after);
  Director::getInstance()->mainLoop(1.f / 60);
  // 50x50 square minus the quarter above and right of (50, 50): 1875, then 100 outside.
  EXPECT_NEAR(null->drawnArea(), 1875 + 100, 1);
}

TEST_F(DrawingTest, APolygonWithAnOutlineFillsItsConcaveArea) {
  DrawNode* d = DrawNode::create();
  d->drawPolygon(kL, Color4F(1, 0, 0, 1), 0, Color4F());
  scene->addChild(d);
  Director::getInstance()->mainLoop(1.f / 60);
  EXPECT_NEAR(null->drawnArea(), 7500, 1);
}

TEST(DrawingPixels, MultiplyAndStencilInTheOffscreenBackend) {
  Director* director = Director::getInstance();
  director->reset();
  director->setRenderBackend(SdlRenderBackend::createOffscreen(960, 1704));
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(200, 100, 50, 255)));
  DrawNode* multiply = DrawNode::create();
  multiply->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(0.5f, 1, 0, 1));
  // The result is source * 0 + destination * source, so the rectangle's colour acts as a factor on
  // the background in each channel.
  multiply->setBlendFunc(blendFuncFromFactors(BlendFactor::kZero, BlendFactor::kSrcColor));
  scene->addChild(multiply);
  ClippingNode* clip = ClippingNode::create(kL);
  // The L now spans x 300 to 400, and its missing quarter x 350 to 400, y 50 to 100. The white
  // rectangle spans x 250 to 450, so it lies over all three points sampled near the clip, and the
  // stencil alone decides their colour.
  clip->setPosition(300, 0);
  DrawNode* white = DrawNode::create();
  white->drawSolidRect(Vec2(-50, -50), Vec2(150, 150), Color4F(1, 1, 1, 1));
  clip->addChild(white);
  scene->addChild(clip);
  director->runWithScene(scene);
  Image frame;
  director->captureNextFrame([&frame](const Image& image) { frame = image; });
  director->mainLoop(1.f / 60);
  ASSERT_FALSE(frame.isEmpty());
  // Rows count from the top while the test thinks y up: in a frame 1704 high, yUp 50 is row 1653.
  // The shift drops the low byte and leaves RRGGBB.
  auto rgb = [&frame](int x, int yUp) { return frame.pixelAt(x, frame.getHeight() - 1 - yUp) >> 8; };
  EXPECT_EQ(rgb(50, 50), 0x646400u);    // (200*0.5, 100*1, 50*0)
  EXPECT_EQ(rgb(500, 500), 0xC86432u);  // untouched background
  EXPECT_EQ(rgb(325, 75), 0xFFFFFFu);   // inside the L
  EXPECT_EQ(rgb(375, 75), 0xC86432u);   // in the L's missing quarter
  EXPECT_EQ(rgb(290, 25), 0xC86432u);   // left of the stencil
  director->reset();
  director->setRenderBackend(std::make_unique<NullRenderBackend>());
}

ValueMap radialEmitter() {
  return ValueMap{{"emitterType", Value(1)}, {"maxParticles", Value(50)},      {"particleLifespan", Value(1.0)},
                  {"duration", Value(0.5)},  {"maxRadius", Value(100.0)},      {"maxRadiusVariance", Value(20.0)},
                  {"minRadius", Value(0.0)}, {"rotatePerSecond", Value(90.0)}, {"angleVariance", Value(180.0)}};
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance()->reset(); }
  void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(ParticleSystemTest, RadialModeStartsWithinTheRadiusVarianceAndMovesInwards) {
  ParticleSystem* system = ParticleSystem::createWithValueMap(radialEmitter());
  ASSERT_EQ(system->getEmitterMode(), ParticleSystem::Mode::kRadius);
  system->update(0.1f);
  auto d = system->particleDistances();
  // Also guards the dereferences below, since min_element and max_element return end() for an
  // empty range.
  ASSERT_GE(d.size(), 3u);
  EXPECT_GE(*std::min_element(d.begin(), d.end()), 69.f);  // 80 less 0.1 s of inward travel
  EXPECT_LE(*std::max_element(d.begin(), d.end()), 120.f);
  EXPECT_GT(*std::max_element(d.begin(), d.end()) - *std::min_element(d.begin(), d.end()), 1.f);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndLifespanEndsParticles) {
  ParticleSystem* system = ParticleSystem::createWithValueMap(radialEmitter());
  for (int i = 0; i < 30; ++i) system->update(1.f / 60);  // the whole duration
  EXPECT_FALSE(system->isActive());
  const size_t alive = system->getParticleCount();
  EXPECT_GT(alive, 10u);
  // Now at about 1.17 s: particles born in the first 0.17 s are gone and later ones remain. The
  // next 40 steps reach 1.83 s, past the 1.5 s at which the last one born can still be alive.
  for (int i = 0; i < 40; ++i) system->update(1.f / 60);
  EXPECT_LT(system->getParticleCount(), alive);  // the earliest have lived their second
  EXPECT_GT(system->getParticleCount(), 0u);
  for (int i = 0; i < 40; ++i) system->update(1.f / 60);
  EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesAndAnUnreadableFileGivesAnIdleSystem) {
  ValueMap values{
      {"maxParticles", Value(5)}, {"particleLifespan", Value(2.0)}, {"gravityy", Value(-100.0)}, {"speed", Value(0.0)}};
  ParticleSystem* system = ParticleSystem::createWithValueMap(values);
  EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::kGravity);
  // One second in all, less than the 2 s lifespan, so nothing has died. With speed 0, gravity
  // alone moves the particles: the oldest falls about 100 / 2 = 50, well past the 10 asked for.
  for (int i = 0; i < 60; ++i) system->update(1.f / 60);
  auto d = system->particleDistances();
  ASSERT_FALSE(d.empty());
  EXPECT_GT(*std::max_element(d.begin(), d.end()), 10.f);
  ParticleSystem* broken = ParticleSystem::create("no/such.plist");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->isActive());
  // A full second of updating must still emit nothing, so a caller can use the system without
  // checking whether its file loaded.
  broken->update(1);
  EXPECT_EQ(broken->getParticleCount(), 0u);
}

}  // namespace
