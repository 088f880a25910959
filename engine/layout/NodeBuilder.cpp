/*
 * Builds live nodes from the parsed tree of one layout. For each NodeData, build lets createTyped
 * pick a builder by type name, applies the properties common to all nodes, then builds the
 * children and hands them to adopt. A builder that cannot do its work returns nullptr and build
 * puts a plain node in its place, so the rest of the tree survives. An Instance starts a nested
 * NodeBuilder with the chain of files already open, which is how loops are caught. Sprite sheets
 * have to be loaded before build runs.
 */
#include "layout/NodeBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/Log.h"
#include "draw/ClippingNode.h"
#include "draw/DrawNode.h"
#include "layout/LayoutParser.h"
#include "layout/LayoutReader.h"
#include "particles/ParticleSystem.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace engine {

namespace {

// Counts the files in one chain, the outermost included: that file makes a chain of 1, and once
// the chain holds 16 a further instance is refused.
constexpr size_t kMaxInstanceDepth = 16;

// Anything but exactly two elements gives the fallback: [10, 20] becomes (10, 20), while [10] or
// an absent key does not.
Vec2 vec(const ValueMap& p, const char* key, const Vec2& fallback) {
  const ValueVector& v = valueAt(p, key).asValueVector();
  return v.size() == 2 ? Vec2(v[0].asFloat(), v[1].asFloat()) : fallback;
}

// An explicit null in the JSON counts as absent, so it leaves the default in place.
bool has(const ValueMap& p, const char* key) { return !valueAt(p, key).isNull(); }
std::string text(const ValueMap& p, const char* key) { return valueAt(p, key).asString(); }
// The fallback covers an absent key only; a present value of another type goes through asFloat as
// it is.
float number(const ValueMap& p, const char* key, float fallback) {
  return has(p, key) ? valueAt(p, key).asFloat() : fallback;
}
bool flag(const ValueMap& p, const char* key, bool fallback) {
  return has(p, key) ? valueAt(p, key).asBool() : fallback;
}

// Entries that are not pairs are skipped, so the result can have fewer points than the list.
std::vector<Vec2> points(const Value& list) {
  std::vector<Vec2> out;
  for (const Value& point : list.asValueVector()) {
    const ValueVector& xy = point.asValueVector();
    if (xy.size() == 2) out.emplace_back(xy[0].asFloat(), xy[1].asFloat());
  }
  return out;
}

// The colour comes as hex text and the alpha as a separate number from 0 to 1. "#FF8000" with
// alpha 0.5 gives about (1, 0.5, 0, 0.5). Without the colour key the whole fallback is returned
// and the alpha key is not read.
Color4F colour4(const ValueMap& p, const char* key, const char* alphaKey, const Color4F& fallback) {
  if (!has(p, key)) return fallback;
  const Color3B c = colorFromText(text(p, key));
  return Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, number(p, alphaKey, 1));
}

// An unknown name falls back to kOneMinusSrcAlpha instead of failing the node.
BlendFactor factorFromText(const std::string& name) {
  static const std::pair<const char*, BlendFactor> kNames[] = {{"zero", BlendFactor::kZero},
                                                               {"one", BlendFactor::kOne},
                                                               {"srcColor", BlendFactor::kSrcColor},
                                                               {"srcAlpha", BlendFactor::kSrcAlpha},
                                                               {"oneMinusSrcAlpha", BlendFactor::kOneMinusSrcAlpha},
                                                               {"dstColor", BlendFactor::kDstColor}};
  for (const auto& [key, factor] : kNames) {
    if (name == key) return factor;
  }
  return BlendFactor::kOneMinusSrcAlpha;
}

// "blend": "alpha" | "additive" | "multiply" | ["zero", "srcColor"].
BlendFunc blendFrom(const ValueMap& p) {
  const Value& blend = valueAt(p, "blend");
  const ValueVector& pair = blend.asValueVector();
  // Two entries are taken as source and destination factors, in that order. Anything else is read
  // as a single name, and an absent or unknown name means alpha blending.
  if (pair.size() == 2)
    return blendFuncFromFactors(factorFromText(pair[0].asString()), factorFromText(pair[1].asString()));
  const std::string name = blend.asString();
  if (name == "additive") return BlendFunc::kAdditive;
  if (name == "multiply") return BlendFunc::kMultiply;
  return BlendFunc::kAlpha;
}

TextHAlignment alignmentFrom(const std::string& name) {
  if (name == "center") return TextHAlignment::kCenter;
  if (name == "right") return TextHAlignment::kRight;
  return TextHAlignment::kLeft;
}

// An absent or misspelt mode gives kAny, so the box accepts input either way.
EditBox::InputMode inputModeFrom(const std::string& name) {
  if (name == "numeric") return EditBox::InputMode::kNumeric;
  if (name == "email") return EditBox::InputMode::kEmailAddress;
  if (name == "url") return EditBox::InputMode::kUrl;
  if (name == "singleLine") return EditBox::InputMode::kSingleLine;
  return EditBox::InputMode::kAny;
}

EditBox::KeyboardReturnType returnTypeFrom(const std::string& name) {
  if (name == "done") return EditBox::KeyboardReturnType::kDone;
  if (name == "send") return EditBox::KeyboardReturnType::kSend;
  if (name == "search") return EditBox::KeyboardReturnType::kSearch;
  if (name == "go") return EditBox::KeyboardReturnType::kGo;
  return EditBox::KeyboardReturnType::kDefault;
}

// The widget's current state serves as each fallback, so a key the layout leaves out keeps
// whatever the widget type starts with. "highlighted" can only switch the state on; false leaves
// it untouched.
void applyWidget(Widget* widget, const ValueMap& p) {
  widget->setEnabled(flag(p, "enabled", widget->isEnabled()));
  widget->setBright(flag(p, "bright", widget->isBright()));
  widget->setTouchEnabled(flag(p, "touchEnabled", widget->isTouchEnabled()));
  widget->setSwallowTouches(flag(p, "swallow", widget->isSwallowTouches()));
  if (flag(p, "highlighted", false)) widget->setHighlighted(true);
}

// The opacity runs from 0 to 255 and is read only along with a background colour. It is clamped
// before the cast because converting an out-of-range float to uint8_t is undefined; 300 becomes
// 255.
void applyPanel(Layout* panel, const ValueMap& p) {
  if (has(p, "backgroundColor"))
    panel->setBackGroundColor(colorFromText(text(p, "backgroundColor")),
                              static_cast<uint8_t>(std::clamp(number(p, "backgroundOpacity", 255), 0.f, 255.f)));
  if (has(p, "clipping")) panel->setClippingEnabled(flag(p, "clipping", false));
}

// The frame cache is asked first, so the name of a loaded frame is not tried as a picture file.
bool pictureAvailable(const std::string& name) {
  return SpriteFrameCache::getInstance().getSpriteFrameByName(name) ||
         Director::getInstance()->getTextureCache()->addImage(name);
}

}  // namespace

// White is returned on failure rather than `color`, which the parser may have left partly written.
Color3B colorFromText(const std::string& value) {
  Color3B color;
  return LayoutParser::parseHexColor(value, color) ? color : Color3B::WHITE;
}

NodeBuilder::NodeBuilder(std::string fileName, std::vector<std::string> instanceChain)
    : fileName_(std::move(fileName)), chain_(std::move(instanceChain)) {
  // Pushes the member, since the parameter has been moved from. The chain is each builder's own
  // copy, so two sibling instances of one file do not count as a loop.
  chain_.push_back(fileName_);
}

void NodeBuilder::fail(const std::string& what) const { log("layout %s: %s", fileName_.c_str(), what.c_str()); }

Node* NodeBuilder::build(const NodeData& data) {
  Node* node = createTyped(data);
  if (!node) node = Node::create();
  // For an Instance this runs on the root of the nested layout after it is built, so properties
  // set on the instance override those the inner file gave its root.
  applyCommon(node, data.properties);
  for (const NodeData& child : data.children) adopt(node, build(child));
  return node;
}

void NodeBuilder::adopt(Node* parent, Node* child) const {
  // List items and pages are placed by their view.
  auto* widget = dynamic_cast<Widget*>(child);
  if (auto* list = dynamic_cast<ListView*>(parent); list && widget) return list->pushBackCustomItem(widget);
  if (auto* pages = dynamic_cast<PageView*>(parent); pages && widget) return pages->addPage(widget);
  parent->addChild(child);
}

// Each property is written only when its key is present, so defaults chosen by the node type or by
// its builder survive. It runs before adopt, so a node already has its size, position and z order
// when it joins its parent.
void NodeBuilder::applyCommon(Node* node, const ValueMap& p) const {
  if (has(p, "name")) node->setName(text(p, "name"));
  if (has(p, "tag")) node->setTag(valueAt(p, "tag").asInt());
  if (has(p, "anchor")) node->setAnchorPoint(vec(p, "anchor", node->getAnchorPoint()));
  if (has(p, "size")) node->setContentSize(Size(vec(p, "size", Vec2()).x, vec(p, "size", Vec2()).y));
  if (has(p, "position")) node->setPosition(vec(p, "position", Vec2()));
  const Value& scale = valueAt(p, "scale");
  // Scale is either a pair, [2, 0.5], or one number for both axes. A list of the wrong length
  // counts as (1, 1).
  if (scale.getType() == Value::Type::kVector) {
    const Vec2 s = vec(p, "scale", Vec2(1, 1));
    node->setScale(s.x, s.y);
  } else if (!scale.isNull()) {
    node->setScale(scale.asFloat());
  }
  if (has(p, "rotation")) node->setRotation(number(p, "rotation", 0));
  // Clamped before the narrowing cast, so 300 gives 255 and -5 gives 0.
  if (has(p, "opacity")) node->setOpacity(static_cast<uint8_t>(std::clamp(number(p, "opacity", 255), 0.f, 255.f)));
  if (has(p, "color")) node->setColor(colorFromText(text(p, "color")));
  if (has(p, "visible")) node->setVisible(flag(p, "visible", true));
  if (has(p, "z")) node->setLocalZOrder(valueAt(p, "z").asInt());
  if (has(p, "cascadeOpacity")) node->setCascadeOpacityEnabled(flag(p, "cascadeOpacity", true));
  if (has(p, "cascadeColor")) node->setCascadeColorEnabled(flag(p, "cascadeColor", false));
}

// Returns nullptr for a refused path, an unknown type or a builder that failed, and build then
// substitutes a plain node. One refused name costs the node its type, even where a merely missing
// picture would only be logged.
Node* NodeBuilder::createTyped(const NodeData& data) {
  const ValueMap& p = data.properties;
  // Every picture and file a node names must stay below the resource root.
  for (const char* key : {"image", "frame", "normal", "pressed", "disabled", "on", "off", "background",
                          "backgroundImage", "file", "font"}) {
    if (has(p, key) && !LayoutParser::isSafeResourcePath(text(p, key))) {
      fail("node \"" + text(p, "name") + "\": refused " + key + " \"" + text(p, key) +
           "\" (outside the resource root)");
      return nullptr;
    }
  }
  using Builder = Node* (NodeBuilder::*)(const ValueMap&);
  // Maps the type name in the JSON to a member function, and is built once on first use. A new
  // node type needs an entry here; without one its nodes come out as plain nodes, with no log line
  // from this method.
  static const std::map<std::string, Builder> kBuilders = {
      {"Node", &NodeBuilder::buildNode},
      {"Sprite", &NodeBuilder::buildSprite},
      {"ImageView", &NodeBuilder::buildImageView},
      {"Text", &NodeBuilder::buildText},
      {"TextBMFont", &NodeBuilder::buildBMFont},
      {"Button", &NodeBuilder::buildButton},
      {"CheckBox", &NodeBuilder::buildCheckBox},
      {"Panel", &NodeBuilder::buildPanel},
      {"ListView", &NodeBuilder::buildListView},
      {"PageView", &NodeBuilder::buildPageView},
      {"EditBox", &NodeBuilder::buildEditBox},
      {"DrawNode", &NodeBuilder::buildDrawNode},
      {"ClippingNode", &NodeBuilder::buildClippingNode},
      {"ParticleSystem", &NodeBuilder::buildParticleSystem},
      {"Instance", &NodeBuilder::buildInstance},
  };
  auto builder = kBuilders.find(data.type);
  return builder == kBuilders.end() ? nullptr : (this->*builder->second)(p);
}

// Returns nullptr in every case, so a builder can log and give up in one return statement.
Node* NodeBuilder::missing(const ValueMap& p, const std::string& picture) const {
  fail("node \"" + text(p, "name") + "\": picture \"" + picture + "\" not found");
  return nullptr;
}

// For widgets that stay usable without a picture: it logs each one that is named but not found and
// leaves the widget standing. Absent keys are not reported.
void NodeBuilder::reportMissing(const ValueMap& p, std::initializer_list<const char*> keys) const {
  for (const char* key : keys) {
    if (has(p, key) && !pictureAvailable(text(p, key))) missing(p, text(p, key));
  }
}

Node* NodeBuilder::buildNode(const ValueMap&) { return Node::create(); }

Node* NodeBuilder::buildSprite(const ValueMap& p) {
  // "frame" takes precedence; "image" is not read when both are given.
  if (has(p, "frame")) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(text(p, "frame"));
    if (!frame) return missing(p, text(p, "frame"));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setBlendFunc(blendFrom(p));
    return sprite;
  }
  Sprite* sprite = Sprite::create(text(p, "image"));
  // Success is judged by the texture, not by the pointer that create returns.
  if (!sprite->getTexture()) return missing(p, text(p, "image"));
  sprite->setFlippedX(flag(p, "flipX", false));
  sprite->setFlippedY(flag(p, "flipY", false));
  sprite->setBlendFunc(blendFrom(p));
  return sprite;
}

Node* NodeBuilder::buildImageView(const ValueMap& p) {
  ImageView* view = ImageView::create();
  // Without its picture the view is given up for a plain node, unlike a button or check box, which
  // is kept.
  if (!view->loadTexture(text(p, "image"))) return missing(p, text(p, "image"));
  applyWidget(view, p);
  return view;
}

Node* NodeBuilder::buildText(const ValueMap& p) { return setUpText(Text::create(), p); }

Node* NodeBuilder::buildBMFont(const ValueMap& p) {
  return setUpText(TextBMFont::create(text(p, "text"), text(p, "font")), p);
}

// Shared by plain and bitmap font labels. Size and alignment are written every time, so absent
// keys mean 24 and left, while the text area is touched only when given.
Node* NodeBuilder::setUpText(Text* label, const ValueMap& p) {
  label->setFontSize(number(p, "fontSize", 24));
  label->setTextHorizontalAlignment(alignmentFrom(text(p, "align")));
  if (has(p, "areaSize")) label->setTextAreaSize(Size(vec(p, "areaSize", Vec2()).x, vec(p, "areaSize", Vec2()).y));
  label->setString(text(p, "text"));
  applyWidget(label, p);
  return label;
}

Node* NodeBuilder::buildButton(const ValueMap& p) {
  Button* button = Button::create();
  // A picture the layout leaves out is passed as its empty text value; reportMissing then skips
  // that key, so a button with only "normal" logs nothing about the other two.
  button->loadTextures(text(p, "normal"), text(p, "pressed"), text(p, "disabled"));
  reportMissing(p, {"normal", "pressed", "disabled"});
  if (has(p, "title")) button->setTitleText(text(p, "title"));
  if (has(p, "titleSize")) button->setTitleFontSize(number(p, "titleSize", 32));
  if (has(p, "titleColor")) button->setTitleColor(colorFromText(text(p, "titleColor")));
  applyWidget(button, p);
  return button;
}

Node* NodeBuilder::buildCheckBox(const ValueMap& p) {
  // The unselected picture comes first in this call, then the selected one.
  CheckBox* box = CheckBox::create(text(p, "off"), text(p, "on"));
  reportMissing(p, {"off", "on"});
  box->setSelected(flag(p, "selected", false));
  applyWidget(box, p);
  return box;
}

Node* NodeBuilder::buildPanel(const ValueMap& p) { return setUpPanel(Layout::create(), p); }
Node* NodeBuilder::buildListView(const ValueMap& p) { return setUpPanel(ListView::create(), p); }
Node* NodeBuilder::buildPageView(const ValueMap& p) { return setUpPanel(PageView::create(), p); }

// Shared by panels, list views and page views; the casts below pick out the settings that belong
// to one kind. The size is set ahead of the background, and applyCommon later sets it again from
// the same key.
Node* NodeBuilder::setUpPanel(Layout* panel, const ValueMap& p) {
  if (has(p, "size")) panel->setContentSize(Size(vec(p, "size", Vec2()).x, vec(p, "size", Vec2()).y));
  applyPanel(panel, p);
  // A missing background is logged but the panel is kept, since its children still need their
  // container.
  if (has(p, "backgroundImage") && !panel->setBackGroundImage(text(p, "backgroundImage")))
    missing(p, text(p, "backgroundImage"));
  if (auto* list = dynamic_cast<ListView*>(panel)) {
    list->setItemsMargin(number(p, "itemMargin", 0));
    list->setBounceEnabled(flag(p, "bounce", false));
  }
  if (auto* pages = dynamic_cast<PageView*>(panel)) pages->setCustomScrollThreshold(number(p, "threshold", 0));
  applyWidget(panel, p);
  return panel;
}

Node* NodeBuilder::buildEditBox(const ValueMap& p) {
  // The box needs a size when it is created, so an absent or malformed one becomes 400 by 80 here.
  const Vec2 size = vec(p, "size", Vec2(400, 80));
  EditBox* box = EditBox::create(Size(size.x, size.y), text(p, "background"));
  reportMissing(p, {"background"});
  if (has(p, "fontSize")) box->setFontSize(number(p, "fontSize", 24));
  if (has(p, "fontColor")) box->setFontColor(colorFromText(text(p, "fontColor")));
  if (has(p, "placeholderColor")) box->setPlaceholderFontColor(colorFromText(text(p, "placeholderColor")));
  box->setPlaceHolder(text(p, "placeholder"));
  box->setMaxLength(has(p, "maxLength") ? valueAt(p, "maxLength").asInt() : 0);  // asInt saturates
  box->setInputMode(inputModeFrom(text(p, "inputMode")));
  box->setReturnType(returnTypeFrom(text(p, "returnType")));
  // The starting text goes in after the length limit and input mode have been set.
  box->setText(text(p, "text"));
  applyWidget(box, p);
  return box;
}

Node* NodeBuilder::buildDrawNode(const ValueMap& p) {
  DrawNode* draw = DrawNode::create();
  // Segments are handed over before polygons, whatever their order in the JSON. A segment without
  // a radius gets 1.
  for (const Value& entry : valueAt(p, "segments").asValueVector()) {
    const ValueMap& s = entry.asValueMap();
    draw->drawSegment(vec(s, "from", Vec2()), vec(s, "to", Vec2()), number(s, "radius", 1),
                      colour4(s, "color", "alpha", Color4F()));
  }
  for (const Value& entry : valueAt(p, "polygons").asValueVector()) {
    const ValueMap& poly = entry.asValueMap();
    // Fill and border are each fully transparent unless given, and the border width is 0, so a
    // polygon with only points shows nothing.
    draw->drawPolygon(points(valueAt(poly, "points")), colour4(poly, "fill", "fillAlpha", Color4F(0, 0, 0, 0)),
                      number(poly, "borderWidth", 0), colour4(poly, "border", "borderAlpha", Color4F(0, 0, 0, 0)));
  }
  draw->setBlendFunc(blendFrom(p));
  return draw;
}

Node* NodeBuilder::buildClippingNode(const ValueMap& p) {
  // The stencil is a list of [x, y] points; malformed entries have already been dropped by points.
  ClippingNode* clip = ClippingNode::create(points(valueAt(p, "stencil")));
  clip->setAlphaThreshold(number(p, "alphaThreshold", 1));
  clip->setInverted(flag(p, "inverted", false));
  return clip;
}

Node* NodeBuilder::buildParticleSystem(const ValueMap& p) {
  ParticleSystem* system = ParticleSystem::create(text(p, "file"));
  // A particle count of zero is taken as the sign that the file could not be read.
  if (!system->getTotalParticles()) {
    fail("node \"" + text(p, "name") + "\": particle file \"" + text(p, "file") + "\" unreadable");
    return nullptr;
  }
  // The duration from the particle file stands unless the layout overrides it.
  if (has(p, "duration")) system->setDuration(number(p, "duration", -1));
  return system;
}

Node* NodeBuilder::buildInstance(const ValueMap& p) {
  const std::string file = text(p, "file");
  // If A instances B and B instances A, the chain is [A, B] when A comes up again, so it is found
  // and refused. A chain that is merely too long is refused with the same message. The comma lets
  // the void fail call share the return with nullptr.
  if (std::find(chain_.begin(), chain_.end(), file) != chain_.end() || chain_.size() >= kMaxInstanceDepth)
    return fail("node \"" + text(p, "name") + "\": instance of \"" + file + "\" loops back on itself"), nullptr;
  std::string error;
  auto layout = LayoutReader::getInstance().load(file, &error);
  if (!layout) return nullptr;  // the reader has logged why
  // The nested file has its own sheets, which must be loaded before its sprites look up their
  // frames.
  LayoutReader::loadSpriteSheets(*layout);
  // The nested builder gets a copy of the chain and adds its own file. The local shared_ptr keeps
  // the parsed tree alive until the build is done.
  return NodeBuilder(file, chain_).build(layout->root);
}

}  // namespace engine
