/*
 * Tests how JSON layouts become node trees and timelines, and how bad ones are reported. Most
 * cases write small files into temporary resources, load them through the LayoutReader singleton
 * and inspect the nodes or the captured log. The reader keeps parsed files by name, so a test that
 * rewrites a file has to evict it first to see the new content. The rule checked throughout is
 * that a bad layout still yields a usable node plus a log line naming the file. The validator is
 * tested on a made-up file and then on the real resources.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "TestSupport.h"
#include "draw/ClippingNode.h"
#include "draw/DrawNode.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "layout/LayoutValidator.h"
#include "particles/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace engine;

namespace {

class LayoutReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    // The odd size is used later: the sprite test expects a content size of 20x10, which can come
    // from nowhere but the picture.
    resources.picture("pics/a.png", 20, 10);
    resources.picture("pics/b.png", 30, 30);
    resources.write("pics/star.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>maxParticles</key><integer>10</integer>
<key>particleLifespan</key><real>1</real><key>textureFileName</key><string>a.png</string></dict></plist>)");
  }
  void TearDown() override { Director::getInstance()->reset(); }
  // Writes the JSON as t.csb and evicts any earlier parse of that name before loading. Without the
  // eviction, a second build in one test would get the tree of the first JSON.
  Node* build(const std::string& json) {
    resources.write("t.csb", json);
    LayoutReader::getInstance().removeFromCache("t.csb");
    return LayoutReader::getInstance().createNode("t.csb");
  }
  layout_test::TempResources resources;
};

TEST_F(LayoutReaderTest, BuildsEveryNodeTypeWithItsProperties) {
  // Because this is a raw string, the \n in the label reaches the JSON parser as an escape and
  // becomes a line break there. The expected text further down uses a real newline.
  Node* root = build(R"({"root": {"type": "Node", "name": "root", "children": [
    {"type": "Sprite", "name": "sprite", "image": "pics/a.png", "position": [10, 20], "scale": [2, 3],
     "rotation": 45, "opacity": 100, "color": "#FFFB99", "visible": false, "tag": 7, "z": 2},
    {"type": "Text", "name": "label", "text": "こんにちは\n二行目", "fontSize": 30, "align": "center"},
    {"type": "TextBMFont", "name": "digits", "text": "123", "font": "fonts/digits.fnt"},
    {"type": "Button", "name": "button", "normal": "pics/a.png", "pressed": "pics/b.png", "title": "OK",
     "enabled": false, "bright": false},
    {"type": "CheckBox", "name": "check", "off": "pics/a.png", "on": "pics/b.png", "selected": true},
    {"type": "ListView", "name": "list", "size": [100, 200], "itemMargin": 8, "bounce": true},
    {"type": "PageView", "name": "pages", "size": [100, 200], "threshold": 30},
    {"type": "EditBox", "name": "edit", "size": [300, 60], "placeholder": "入力", "maxLength": 5},
    {"type": "DrawNode", "name": "draw", "blend": ["zero", "srcColor"],
     "segments": [{"from": [0, 0], "to": [10, 0], "radius": 2, "color": "#FF0000"}]},
    {"type": "ClippingNode", "name": "clip", "stencil": [[0, 0], [10, 0], [0, 10]], "alphaThreshold": 0.5},
    {"type": "ParticleSystem", "name": "stars", "file": "pics/star.plist"}
  ]}})");
  auto* sprite = root->getChildByName<Sprite*>("sprite");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
  EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);
  EXPECT_FLOAT_EQ(sprite->getRotation(), 45);
  EXPECT_EQ(sprite->getOpacity(), 100);
  // Each pair of hex digits is one channel: FF, FB, 99 is 255, 251, 153.
  EXPECT_EQ(sprite->getColor(), Color3B(255, 251, 153));
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_EQ(sprite->getTag(), 7);
  EXPECT_EQ(sprite->getLocalZOrder(), 2);

  std::string shown;
  ASSERT_TRUE(root->findNode("label")->getDisplayedText(shown));
  EXPECT_EQ(shown, "こんにちは\n二行目");
  auto* label = root->getChildByName<Text*>("label");
  EXPECT_EQ(label->getTextHorizontalAlignment(), TextHAlignment::kCenter);
  // A single line at size 30 would stay below 50, so this fails if the line break is lost.
  EXPECT_GT(label->getContentSize().height, 50);  // two lines of 30
  EXPECT_NE(root->getChildByName<TextBMFont*>("digits"), nullptr);

  auto* button = root->getChildByName<Button*>("button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->getDisplayState(), Button::State::kDisabled);
  EXPECT_EQ(button->getTitleText(), "OK");
  EXPECT_TRUE(root->getChildByName<CheckBox*>("check")->isSelected());
  EXPECT_FLOAT_EQ(root->getChildByName<ListView*>("list")->getItemsMargin(), 8);
  EXPECT_TRUE(root->getChildByName<ListView*>("list")->isBounceEnabled());
  EXPECT_FLOAT_EQ(root->getChildByName<PageView*>("pages")->getCustomScrollThreshold(), 30);
  EXPECT_EQ(root->getChildByName<EditBox*>("edit")->getMaxLength(), 5);
  // The pair "zero", "srcColor" must map to the multiply preset: destination * source, with
  // nothing added from the source itself.
  EXPECT_EQ(root->getChildByName<DrawNode*>("draw")->getBlendFunc(), BlendFunc::kMultiply);
  EXPECT_EQ(root->getChildByName<ClippingNode*>("clip")->getStencilPolygon().size(), 3u);
  // The 10 is maxParticles from star.plist, so this shows the particle file was read and not just
  // named.
  EXPECT_EQ(root->getChildByName<ParticleSystem*>("stars")->getTotalParticles(), 10);
}

TEST_F(LayoutReaderTest, TheFileIsParsedOnceAndEachBuildIsANewTree) {
  resources.write("once.csb", R"({"root": {"type": "Node", "name": "a"}})");
  Node* first = LayoutReader::getInstance().createNode("once.csb");
  // The file changes on disk without an eviction, so the second tree must still be named "a".
  // Different pointers show that the parse is shared but the nodes are not.
  resources.write("once.csb", R"({"root": {"type": "Node", "name": "changed"}})");
  Node* second = LayoutReader::getInstance().createNode("once.csb");
  EXPECT_NE(first, second);
  EXPECT_EQ(second->getName(), "a");
}

// One way for a layout to fail. Both file and logged must appear in the log, so a new row needs a
// fragment that the reader really prints for that failure.
struct BadCase {
  const char* what;
  const char* file;     // asked for
  const char* content;  // written as t.csb when not null
  const char* logged;   // a fragment of the error line
};

// Uses WithParamInterface rather than TestWithParam because LayoutReaderTest already derives from
// testing::Test, and a second Test base would be ambiguous.
class BadLayoutTest : public LayoutReaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayoutTest, GivesAnEmptyNodeAndAnErrorNamingTheFile) {
  const BadCase& c = GetParam();
  if (c.content) resources.write("t.csb", c.content);
  // Must be in place before createNode, or the error line would be missed.
  testing_support::LogCapture logs;
  Node* node = LayoutReader::getInstance().createNode(c.file);
  ASSERT_NE(node, nullptr) << c.what;
  EXPECT_EQ(node->getChildrenCount(), 0u) << c.what;
  // A plain Node, not a half-built Sprite or an unknown type, even where the root itself is what
  // failed.
  EXPECT_EQ(node->getDescription(), "Node") << c.what;
  EXPECT_TRUE(logs.contains(c.file)) << c.what;
  EXPECT_TRUE(logs.contains(c.logged)) << c.what;
}

// Rows with null content write no file: they fail on the requested path alone, either because
// nothing is there or because the path is refused for leaving the resource root. The other rows
// write t.csb and fail on what it says. The last one names itself as an instance, which would
// recurse without end if the reader did not detect the loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(
        BadCase{"missing file", "nothing.csb", nullptr, "not found"},
        BadCase{"not JSON", "t.csb", "{root: ", "not valid JSON"},
        BadCase{"no root", "t.csb", R"({"timeline": {}})", "no \"root\""},
        BadCase{"unknown type", "t.csb", R"({"root": {"type": "Widgetron"}})", "Widgetron"},
        BadCase{"children not a list", "t.csb", R"({"root": {"type": "Node", "children": 3}})", "children"},
        BadCase{"leaves the root", "../etc/passwd.csb", nullptr, "refused"},
        BadCase{"absolute", "/etc/passwd", nullptr, "refused"},
        BadCase{"missing picture", "t.csb", R"({"root": {"type": "Sprite", "image": "pics/none.png"}})",
                "pics/none.png"},
        BadCase{"unsafe picture", "t.csb", R"({"root": {"type": "Sprite", "image": "../../x.png"}})", "refused"},
        BadCase{"instance of itself", "t.csb", R"({"root": {"type": "Instance", "file": "t.csb"}})", "loops back"}));

TEST_F(LayoutReaderTest, AMissingPictureLeavesAPlainNodeInPlaceKeepingNameAndPlace) {
  testing_support::LogCapture logs;
  Node* root = build(R"({"root": {"type": "Node", "children": [
    {"type": "Sprite", "name": "gone", "image": "pics/none.png", "position": [3, 4],
     "children": [{"type": "Sprite", "name": "kept", "image": "pics/a.png"}]}]}})");
  // The failed sprite is replaced, not removed: animations and code that look it up by name still
  // find a node at the same position, and its child "kept" is still built below it.
  Node* gone = root->findNode("gone");
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->getDescription(), "Node");
  EXPECT_EQ(gone->getPosition(), Vec2(3, 4));
  EXPECT_NE(root->findNode("//kept"), nullptr);
  EXPECT_TRUE(logs.contains("layout t.csb: node \"gone\": picture \"pics/none.png\" not found"));
}

TEST_F(LayoutReaderTest, AnAnimationOutsideTheTimelineIsDroppedWithAWarning) {
  testing_support::LogCapture logs;
  // Called for its side effect of writing t.csb and evicting the old parse; the node it returns is
  // not needed. Of the three ranges, 0-10 fits in the duration of 30, 20-40 runs past it, and 9-3
  // ends before it starts. Dropping the bad two must not cost the good one.
  build(R"({"root": {"type": "Node"}, "timeline": {"duration": 30,
    "animations": [{"name": "show", "start": 0, "end": 10}, {"name": "late", "start": 20, "end": 40},
                   {"name": "backwards", "start": 9, "end": 3}]}})");
  ActionTimeline* timeline = LayoutReader::getInstance().createTimeline("t.csb");
  EXPECT_TRUE(timeline->isAnimationInfoExists("show"));
  EXPECT_FALSE(timeline->isAnimationInfoExists("late"));
  EXPECT_FALSE(timeline->isAnimationInfoExists("backwards"));
  EXPECT_TRUE(logs.contains("layout t.csb: animation \"late\" (20-40) lies outside the timeline (0-30)"));
}

TEST_F(LayoutReaderTest, ValidatorNamesEachProblemOfAFile) {
  // Holds five separate faults: a missing picture, a missing pressed picture on a button whose
  // normal one exists, an instance of an absent file, an animation ending at 11 in a timeline of
  // 10, and a track for a node that is not in the tree.
  resources.write("v.csb", R"({"root": {"type": "Node", "children": [
    {"type": "Sprite", "name": "s", "image": "pics/none.png"},
    {"type": "Button", "name": "b", "normal": "pics/a.png", "pressed": "pics/gone.png"},
    {"type": "Instance", "name": "i", "file": "nowhere.csb"}]},
    "timeline": {"duration": 10, "animations": [{"name": "long", "start": 0, "end": 11}],
                 "tracks": [{"node": "ghost", "property": "opacity", "frames": [{"frame": 0, "value": 1}]}]}})");
  const std::vector<std::string> problems = LayoutValidator::validateFile("v.csb");
  // True if one problem both contains the fragment and starts with "v.csb: "; rfind with position
  // 0 can match at the very start and nowhere else.
  auto mentions = [&problems](const std::string& fragment) {
    for (const auto& p : problems)
      if (p.find(fragment) != std::string::npos && p.rfind("v.csb: ", 0) == 0) return true;
    return false;
  };
  // With the five mentions below, the exact count shows that each fault is reported once and that
  // the valid parts, such as pics/a.png, are not reported.
  EXPECT_EQ(problems.size(), 5u);
  EXPECT_TRUE(mentions("pics/none.png"));
  EXPECT_TRUE(mentions("pics/gone.png"));
  EXPECT_TRUE(mentions("nowhere.csb"));
  EXPECT_TRUE(mentions("\"long\""));
  EXPECT_TRUE(mentions("\"ghost\""));
  // The counterpart: a file without faults must give an empty list.
  resources.write("ok.csb", R"({"root": {"type": "Sprite", "name": "s", "image": "pics/a.png"}})");
  EXPECT_TRUE(LayoutValidator::validateFile("ok.csb").empty());
}

TEST(ResourceLayouts, EveryLayoutUnderResourcesIsValid) {
  Director::getInstance()->reset();
  const std::string root = testing_support::resourcesDir();
  const auto previous = FileUtils::getInstance().getSearchPaths();
  FileUtils::getInstance().addSearchPath(root, true);
  const auto files = LayoutValidator::findLayoutFiles(root);
  // Without this, a wrong or empty directory would let the test pass with nothing checked.
  EXPECT_FALSE(files.empty());
  std::vector<std::string> problems = LayoutValidator::validateAll(root);
  // Restored before the failures are reported, so the global search paths are back whatever the
  // outcome.
  FileUtils::getInstance().setSearchPaths(previous);
  // ADD_FAILURE does not stop the test, so one run lists all the problems.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace

namespace {

// The pictures a layout names, for decoding ahead: its own in order, then its instances', each
// once; other strings (texts, fonts, particle files) are not pictures.
TEST_F(LayoutReaderTest, PicturesOfALayoutIncludeItsInstancesOnce) {
  resources.write("inner.csb", R"({"root": {"type": "Node", "children": [
    {"type": "Sprite", "image": "pics/b.png"}, {"type": "Sprite", "image": "pics/a.png"}]}})");
  // The walk gives a.png from the outer file, then b.png and a repeated a.png from the first
  // instance, and nothing new from the second, hence a.png, b.png. The text containing ".png"
  // shows that strings are not picked by their look, and the path leading out of the resources is
  // left out of the result.
  resources.write("outer.csb", R"({"root": {"type": "Node", "children": [
    {"type": "Sprite", "image": "pics/a.png"},
    {"type": "Text", "text": "label.png is only a text"},
    {"type": "TextBMFont", "text": "1", "font": "fonts/digits.fnt"},
    {"type": "Instance", "file": "inner.csb"}, {"type": "Instance", "file": "inner.csb"},
    {"type": "Sprite", "image": "../outside.png"}]}})");
  EXPECT_EQ(LayoutReader::getInstance().picturesOf("outer.csb"),
            (std::vector<std::string>{"pics/a.png", "pics/b.png"}));
}

}  // namespace
