/*
 * Draws the host's overlays as engine nodes under one root, which is moved to whichever scene is
 * running so that overlays outlive scene changes. Each overlay has a slot: showing one builds its
 * nodes and hands them to place(), which replaces what the slot held, and closing one goes through
 * discard(). Discarded nodes are held until the next beginFrame(), because the press that closes
 * an overlay often runs inside one of its own buttons. Presses, edits and closings go back to the
 * controllers through the callbacks passed to the show methods.
 */
#include "host/EnginePresenter.h"

#include <algorithm>
#include <cmath>

#include "Native/Utf8.h"
#include "base/Log.h"
#include "host/TextFieldController.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextInputFocus.h"
#include "ui/Widget.h"

using engine::Button;
using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::LayerColor;
using engine::Node;
using engine::Size;
using engine::Text;
using engine::Vec2;
using engine::Widget;

namespace {
// z-orders inside the overlay: what is modal lies above what is not.
constexpr int kBannerZ = 1, kIconZ = 2, kTextFieldZ = 3, kDialogZ = 10, kInterstitialZ = 20, kVideoZ = 30;

constexpr Color4B kShade{0, 0, 0, 160};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kPanel{250, 250, 250, 255};
constexpr Color4B kButtonFace{52, 120, 246, 255};
constexpr Color4B kPlaceholder{90, 90, 90, 235};
constexpr Color4B kIconFace{255, 196, 0, 255};
constexpr Color3B kInk{40, 40, 40};

constexpr float kPanelWidth = 800, kPadding = 40, kGap = 30, kButtonHeight = 110, kButtonGap = 20;
constexpr float kTitleFont = 40, kMessageFont = 34, kButtonFont = 34, kCloseFont = 64, kFieldFont = 32;

Size screenSize() { return Director::getInstance()->getVisibleSize(); }

// The share alert marks where its text goes with a hidden "alert_text" box, inside the alert
// below its title. The phone's shell places its field by the game's rectangle on a 360-point
// screen, which here would cover the title and stick out of the alert; so while the alert is
// on screen the field takes the marker's box.
bool shareAlertTextBox(Vec2& centre, Size& size) {
  engine::Scene* scene = Director::getInstance()->getRunningScene();
  Node* alert = scene ? scene->findNode("//common_share_alert") : nullptr;
  Node* marker = alert ? alert->findNode("//alert_text") : nullptr;
  // A missing or empty marker leaves `centre` and `size` untouched, which textFieldRect() relies
  // on to keep its own values.
  if (!marker || marker->getContentSize().width <= 0 || marker->getContentSize().height <= 0) return false;
  // Both corners go through the world transform, so scaling and offsets of the alert's parents are
  // included. The absolute differences keep the size positive if a parent is mirrored.
  const engine::AffineTransform toWorld = marker->getNodeToWorldTransform();
  const Vec2 a = toWorld.apply(Vec2(0, 0));
  const Vec2 b = toWorld.apply(Vec2(marker->getContentSize().width, marker->getContentSize().height));
  centre = Vec2((a.x + b.x) / 2, (a.y + b.y) / 2);
  size = Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  return true;
}

Text* makeText(const std::string& text, float fontSize, const Color3B& color, const std::string& name) {
  Text* label = Text::create(text, fontSize);
  label->setColor(color);
  label->setTextHorizontalAlignment(engine::TextHAlignment::kCenter);
  label->setName(name);
  return label;
}

// Text widths are estimated: wide (CJK) characters take a full em, others about half.
float emsOf(char32_t c) { return c < 0x1100 ? 0.55f : 1.0f; }

// Two Latin letters and one CJK character come to 0.55 + 0.55 + 1 = 2.1 ems, or about 71 units at
// font size 34.
float emsOf(const std::string& text) {
  std::u32string points;
  NativeExt::Utf8::decode(text, points);
  float ems = 0;
  for (char32_t c : points) ems += emsOf(c);
  return ems;
}

// The preferred size, or smaller so that `text` fits in `width` on one line.
float fittingFontSize(const std::string& text, float width, float preferred) {
  const float ems = emsOf(text);
  // Five wide characters in a width of 100 get min(34, 100 / 5) = 20. Empty text has zero ems and
  // keeps the preferred size, which avoids a division by zero.
  return ems > 0 ? std::min(preferred, width / ems) : preferred;
}

// Line feeds so that no line runs much wider than `width` at `fontSize`; a line breaks at its
// last blank when it has one.
std::string wrap(const std::string& text, float width, float fontSize) {
  std::u32string points;
  // Text that does not decode is returned unwrapped instead of being cut at a wrong place.
  if (!NativeExt::Utf8::decode(text, points)) return text;
  // A dialog message has 720 units at font size 34, so about 21.2 ems: 21 wide characters fit, and
  // the 22nd starts a new line.
  const float maxEms = width / fontSize;
  std::u32string out;
  float lineEms = 0;
  size_t lastBlank = std::u32string::npos;
  for (char32_t c : points) {
    if (c == U'\n') {
      out.push_back(c);
      lineEms = 0;
      lastBlank = std::u32string::npos;
      continue;
    }
    const float ems = emsOf(c);
    // The second condition keeps a character that is wider than the whole line from producing an
    // empty line before it.
    if (lineEms + ems > maxEms && lineEms > 0) {
      if (lastBlank != std::u32string::npos) {
        // The blank itself becomes the line feed, so the text after it moves down. That part is
        // measured again because it already takes up room on the new line.
        out[lastBlank] = U'\n';
        lineEms = 0;
        for (size_t i = lastBlank + 1; i < out.size(); ++i) lineEms += emsOf(out[i]);
      } else {
        out.push_back(U'\n');
        lineEms = 0;
      }
      // The remembered blank now lies on an earlier line; breaking there again would overwrite a
      // finished line.
      lastBlank = std::u32string::npos;
    }
    // Taken before the push, so it is the index this blank is about to get in `out`.
    if (c == U' ') lastBlank = out.size();
    out.push_back(c);
    lineEms += ems;
  }
  std::string utf8;
  for (char32_t c : out) NativeExt::Utf8::append(c, utf8);
  return utf8;
}

Button* makeButton(const std::string& label, const std::string& name, const Size& size, const Color4B& face,
                   std::function<void()> onPress) {
  Button* button = Button::create();
  button->setName(name);
  button->setContentSize(size);
  // The negative z-order puts the coloured face behind the button's title.
  button->addChild(LayerColor::create(face, size.width, size.height), -1);
  button->setTitleText(label);
  // The title may take 90% of the width and 60% of the height, and is never larger than
  // kButtonFont. A button 110 high allows 66, so there the cap of 34 applies and a long label
  // shrinks further.
  button->setTitleFontSize(fittingFontSize(label, size.width * 0.9f, std::min(kButtonFont, size.height * 0.6f)));
  button->setTitleColor(Color3B::WHITE);
  button->addTouchEventListener([onPress = std::move(onPress)](engine::Ref*, Widget::TouchEventType type) {
    // Acts on the end of a touch alone; the other touch events of the button are ignored.
    if (type == Widget::TouchEventType::kEnded) onPress();
  });
  return button;
}

// A full-screen piece that takes every touch under it.
Node* modalLayer(const std::string& name, const Color4B& shade) {
  Node* layer = Node::create();
  layer->setName(name);
  Widget* blocker = Widget::create();
  blocker->setAnchorPoint(Vec2(0, 0));
  // The blocker spans the whole screen from its corner and the shade lies at z-order 1, so callers
  // add their panels and buttons at 2 or above to keep them visible and pressable.
  blocker->setContentSize(screenSize());
  layer->addChild(blocker, 0, "blocker");
  layer->addChild(LayerColor::create(shade), 1);
  return layer;
}

// A close button in the top-right corner of the screen.
Button* closeButton(const std::string& name, std::function<void()> onClose) {
  const Size screen = screenSize();
  Button* close = makeButton("×", name, Size(120, 120), kPlaceholder, std::move(onClose));
  // Set after makeButton(), which has already given the title its smaller button font.
  close->setTitleFontSize(kCloseFont);
  close->setPosition(screen.width - 90, screen.height - 90);
  return close;
}
}  // namespace

// The root belongs to no scene yet; attach() adds it once one is running.
EnginePresenter::EnginePresenter() : root_(Node::create()) { root_->setName("host_overlay"); }

EnginePresenter::~EnginePresenter() { root_->removeFromParentAndCleanup(true); }

// By now the touch handlers of the previous frame have returned, so the nodes they closed can be
// released.
void EnginePresenter::beginFrame() {
  discarded_.clear();
  attach();
}

void EnginePresenter::attach() {
  engine::Scene* scene = Director::getInstance()->getRunningScene();
  // Without a running scene the root stays where it is and the next frame tries again. When it is
  // already in the right scene nothing moves.
  if (!scene || root_->getParent() == scene) return;
  // Passing false skips the cleanup, because the root and its overlays stay in use and are merely
  // changing scenes. root_ holds a reference, so the node survives while it has no parent.
  root_->removeFromParentAndCleanup(false);
  scene->addChild(root_.get(), kOverlayZOrder);
}

// `node` must be newly built and without a parent. The slot takes its reference before the node
// joins the root, and attaching at once lets the overlay appear without waiting for the next
// beginFrame().
void EnginePresenter::place(engine::RefPtr<Node>& slot, Node* node, int zOrder) {
  discard(slot);
  slot = node;
  root_->addChild(node, zOrder);
  attach();
}

void EnginePresenter::discard(engine::RefPtr<Node>& slot) {
  if (!slot) return;
  // The extra reference keeps the node alive after it leaves the tree. A button that closes its
  // own dialog is still running its callback here, and freeing it now would destroy that callback
  // in the middle of its work.
  discarded_.push_back(slot);
  slot->removeFromParentAndCleanup(true);
  slot.reset();
}

void EnginePresenter::showDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) {
  place(dialog_, buildDialog(dialog, std::move(onAnswer)), kDialogZ);
}

Node* EnginePresenter::buildDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) const {
  const Size screen = screenSize();
  Node* layer = modalLayer("host_dialog", kShade);
  Text* title = dialog.title.empty() ? nullptr : makeText(dialog.title, kTitleFont, kInk, "host_dialog_title");
  Text* message = makeText(wrap(dialog.message, kPanelWidth - 2 * kPadding, kMessageFont), kMessageFont, kInk,
                           "host_dialog_message");
  // titleHeight includes the gap below the title and is 0 without one. The 1.4 factor gives each
  // text a minimum line height, 56 for the title font, even if its measured height is smaller.
  const float titleHeight = title ? std::max(title->getContentSize().height, kTitleFont * 1.4f) + kGap : 0;
  const float messageHeight = std::max(message->getContentSize().height, kMessageFont * 1.4f);
  // Without a title and with a message at its minimum of 47.6, the panel is 80 + 47.6 + 30 + 110 =
  // 267.6 high. The pieces are then placed downwards from `top`, with y growing upwards.
  const float height = 2 * kPadding + titleHeight + messageHeight + kGap + kButtonHeight;
  LayerColor* panel = LayerColor::create(kPanel, kPanelWidth, height);
  panel->setPosition((screen.width - kPanelWidth) / 2, (screen.height - height) / 2);
  layer->addChild(panel, 2, "host_dialog_panel");
  float top = height - kPadding;
  if (title) {
    // The gap is taken off again to centre the title in its own part of titleHeight.
    title->setPosition(kPanelWidth / 2, top - (titleHeight - kGap) / 2);
    panel->addChild(title);
    top -= titleHeight;
  }
  message->setPosition(kPanelWidth / 2, top - messageHeight / 2);
  panel->addChild(message);
  // At least 1, so that a dialog without buttons does not divide by zero below.
  const float count = static_cast<float>(std::max<size_t>(dialog.buttons.size(), 1));
  // The buttons share the row evenly: two get (800 - 80 - 20) / 2 = 350 each, three get (800 - 80
  // - 40) / 3, about 227.
  const float buttonWidth = (kPanelWidth - 2 * kPadding - (count - 1) * kButtonGap) / count;
  float x = kPadding + buttonWidth / 2;
  for (const HostDialogButton& b : dialog.buttons) {
    // Each button keeps its own copy of the code and of onAnswer, so the nodes do not depend on
    // `dialog` after this method returns.
    const int code = b.code;
    Button* button = makeButton(b.label, "host_dialog_button_" + std::to_string(code), Size(buttonWidth, kButtonHeight),
                                kButtonFace, [onAnswer, code] { onAnswer(code); });
    button->setPosition(x, kPadding + kButtonHeight / 2);
    panel->addChild(button);
    x += buttonWidth + kButtonGap;
  }
  return layer;
}

void EnginePresenter::closeDialog() { discard(dialog_); }

void EnginePresenter::showTextField(const HostTextField& field, std::function<void(const std::string& text)> onEdit) {
  onEdit_ = std::move(onEdit);
  // An existing box is updated in place, which spares the player's focus while typing. Its
  // position is not computed again; for that it has to be hidden and shown anew.
  if (auto* box = dynamic_cast<engine::EditBox*>(textField_.get())) {
    box->setPlaceHolder(field.placeholder);
    // Text the box already holds, for example after the player's own edit, is not set a second
    // time.
    if (box->getText() != field.text) box->setText(field.text);
    return;
  }
  const engine::Rect rect = textFieldRect(field);
  const Size size = rect.size;
  engine::EditBox* box = engine::EditBox::create(size, "");
  box->setName("host_text_field");
  box->addChild(LayerColor::create(Color4B(255, 255, 255, 255), size.width, size.height), -1);
  box->setFontSize(kFieldFont);
  box->setFontColor(kInk);
  box->setPlaceHolder(field.placeholder);
  box->setText(field.text);
  box->setDelegate(this);
  box->setPosition(rect.getMidX(), rect.getMidY());
  place(textField_, box, kTextFieldZ);
}

engine::Rect EnginePresenter::textFieldRect(const HostTextField& field) {
  const Size screen = screenSize();
  const float scale = screen.width / kShellScreenWidth;
  Size size(field.width * scale, field.height * scale);
  // The shell measures y downwards from the top, the design upwards from the bottom, so the centre
  // is flipped. With a scale of 3 and a screen 1920 high, a field at (30, 100) sized 300 by 40
  // becomes 900 by 120 around (540, 1560).
  Vec2 centre((field.x + field.width / 2) * scale, screen.height - (field.y + field.height / 2) * scale);
  // The result can be ignored: on false, both values stay as computed above.
  shareAlertTextBox(centre, size);
  return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

// Editing ends first, while onEdit_ is still set, so a text change reported at that moment still
// reaches the controller. The callback is dropped before the box goes.
void EnginePresenter::hideTextField() {
  releaseKeyboard();
  onEdit_ = nullptr;
  discard(textField_);
}

void EnginePresenter::releaseKeyboard() {
  if (auto* box = dynamic_cast<engine::EditBox*>(textField_.get())) box->endEditing();
}

bool EnginePresenter::paste(const std::string& clip) {
  engine::EditBox* box = engine::TextInputFocus::getFocused();
  // The box with the focus comes first, which may be one of the game's own; the host's field is
  // the fallback when nothing is focused.
  if (!box) box = dynamic_cast<engine::EditBox*>(textField_.get());
  if (!box) return false;
  const std::string text = TextFieldController::pastedText(clip, box->getInputMode());
  const std::string before = box->getText();
  box->insertText(text);
  // Success is judged by whether the text changed, since the box may turn down text that breaks
  // its input rules. An empty paste returns false without a log line.
  if (box->getText() != before) return true;
  if (!text.empty()) engine::log("host: the pasted text does not fit the field's input rules; nothing pasted");
  return false;
}

// showTextField() makes this presenter the box's delegate; the handler, when set, learns here that
// typing starts and below that it ends.
void EnginePresenter::editBoxEditingDidBegin(engine::EditBox*) {
  if (textInputHandler_) textInputHandler_(true);
}

void EnginePresenter::editBoxEditingDidEnd(engine::EditBox*) {
  if (textInputHandler_) textInputHandler_(false);
}

void EnginePresenter::editBoxTextChanged(engine::EditBox*, const std::string& text) {
  if (onEdit_) onEdit_(text);
}

// Return has no action of its own, as edits are passed on by editBoxTextChanged().
void EnginePresenter::editBoxReturn(engine::EditBox*) {}

void EnginePresenter::showVideo(float seconds, std::function<void()> onClose) {
  place(video_, buildVideo(seconds, std::move(onClose)), kVideoZ);
}

Node* EnginePresenter::buildVideo(float seconds, std::function<void()> onClose) {
  const Size screen = screenSize();
  Node* layer = modalLayer("host_video", kBlack);
  Text* label = makeText("Rewarded video\n(desktop placeholder)", 48, Color3B::WHITE, "host_video_label");
  label->setPosition(screen.width / 2, screen.height / 2 + 80);
  layer->addChild(label, 2);
  videoTime_ = makeText("", 96, Color3B::WHITE, "host_video_time");
  videoTime_->setPosition(screen.width / 2, screen.height / 2 - 120);
  layer->addChild(videoTime_, 2);
  layer->addChild(closeButton("host_video_close", std::move(onClose)), 3);
  // Has to follow the creation of videoTime_, whose text is empty until this call fills in the
  // starting time.
  updateVideo(seconds);
  return layer;
}

void EnginePresenter::updateVideo(float secondsLeft) {
  // Rounded up, so 2.1 seconds left shows 3, and 0 appears only when the time has run out.
  if (videoTime_) videoTime_->setString(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}

void EnginePresenter::closeVideo() {
  // Cleared first, so that an updateVideo() after closing does nothing instead of writing to a
  // label that is off the screen.
  videoTime_ = nullptr;
  discard(video_);
}

// A second banner replaces the first, as both use the same slot. The label sits at 75, half the
// strip's height of 150.
void EnginePresenter::showBanner(const std::string& label) {
  const Size screen = screenSize();
  LayerColor* strip = LayerColor::create(kPlaceholder, screen.width, 150);
  strip->setName("host_banner");
  Node* banner = Node::create();
  banner->addChild(strip);
  Text* text = makeText(label, 34, Color3B::WHITE, "host_banner_label");
  text->setPosition(screen.width / 2, 75);
  banner->addChild(text, 1);
  place(banner_, banner, kBannerZ);
}

void EnginePresenter::showInterstitial(const std::string& label, std::function<void()> onClose) {
  const Size screen = screenSize();
  Node* layer = modalLayer("host_interstitial", kShade);
  // Leaves at least 150 free above and below: a screen 1920 high gives the full 1200, one 1334
  // high gives 1034. The panel is centred, so the label at the screen's middle is also in the
  // panel's middle.
  LayerColor* panel = LayerColor::create(kPlaceholder, kPanelWidth, std::min(1200.f, screen.height - 300));
  panel->setPosition((screen.width - kPanelWidth) / 2, (screen.height - panel->getContentSize().height) / 2);
  layer->addChild(panel, 2);
  Text* text = makeText(wrap(label, kPanelWidth - 2 * kPadding, 40), 40, Color3B::WHITE, "host_interstitial_label");
  text->setPosition(screen.width / 2, screen.height / 2);
  layer->addChild(text, 3);
  layer->addChild(closeButton("host_interstitial_close", std::move(onClose)), 4);
  place(interstitial_, layer, kInterstitialZ);
}

void EnginePresenter::closeInterstitial() { discard(interstitial_); }

void EnginePresenter::showIconAd(int handle, float x, float y, const std::string& label) {
  // (x, y): pixels of the game's area, which bars may set off from the window's corner.
  const Vec2 origin = Director::getInstance()->getRenderer()->getViewport().origin;
  // The viewport's origin is added because the conversion starts from the window's corner. With
  // the game drawn 200 pixels from the left, an icon at x = 50 is converted from 250.
  const Vec2 at = Director::getInstance()->convertToDesign(Vec2(x + origin.x, y + origin.y));
  Node* icon = Node::create();
  icon->setName("host_icon_" + std::to_string(handle));
  icon->setPosition(at);
  LayerColor* face = LayerColor::create(kIconFace, 120, 120);
  // Shifts the 120-unit square by half its size, which makes the icon's position its centre; the
  // label sits on that same point.
  face->setPosition(-60, -60);
  icon->addChild(face);
  Text* text = makeText(wrap(label, 120, 18), 18, kInk, "host_icon_label");
  icon->addChild(text, 1);
  // Indexing creates an empty slot for a new handle. A handle already in use has its icon
  // replaced.
  place(icons_[handle], icon, kIconZ);
}

void EnginePresenter::removeIconAd(int handle) {
  auto it = icons_.find(handle);
  if (it == icons_.end()) return;
  // The slot is emptied before its map entry is erased, so the node moves to discarded_ and is not
  // freed on the spot.
  discard(it->second);
  icons_.erase(it);
}

// A hidden icon keeps its slot and can be shown again, unlike a removed one. Unknown handles are
// ignored.
void EnginePresenter::setIconAdVisible(int handle, bool visible) {
  auto it = icons_.find(handle);
  if (it != icons_.end() && it->second) it->second->setVisible(visible);
}
