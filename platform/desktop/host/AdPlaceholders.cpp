/*
 * Stands in for two ad services by logging their calls and having a presenter draw labelled
 * placeholders. Inline slots and full-screen spots must be registered before they show;
 * interstitials and icons skip that check. Interstitials and full-screen ads share one overlay
 * state, which lets a close take effect once, whether the presenter's callback or a caller asks
 * for it.
 */
#include "host/AdPlaceholders.h"

#include "base/Log.h"
#include "host/HostPresenter.h"

namespace {
// Slot ids are 64 hex digits; the first eight tell them apart on a placeholder.
std::string shortId(const std::string& id) { return id.size() > 8 ? id.substr(0, 8) + "…" : id; }
}  // namespace

void AdPlaceholders::registerInlineAd(const std::string& slot, int adSize, int horizontalAlign, int verticalAlign,
                                      int adjustMode, int offsetX, int offsetY) {
  engine::log("AMoAd: registerInlineAd %s size %d align %d/%d adjust %d offset %d,%d", slot.c_str(), adSize,
              horizontalAlign, verticalAlign, adjustMode, offsetX, offsetY);
  inlineSlots_.insert(slot);
}

void AdPlaceholders::showInline(const std::string& slot) {
  engine::log("AMoAd: show %s", slot.c_str());
  if (!inlineSlots_.count(slot)) {
    engine::log("AMoAd: slot %s was not registered; nothing shown", slot.c_str());
    return;
  }
  presenter_.showBanner("AMoAd banner " + shortId(slot));
}

void AdPlaceholders::registerInterstitial(const std::string& slot) {
  engine::log("AMoAd: registerInterstitialAd %s", slot.c_str());
}

void AdPlaceholders::showInterstitial(const std::string& slot) {
  engine::log("AMoAd: showInterstitialAd %s", slot.c_str());
  showOverlay("AMoAd interstitial " + shortId(slot));
}

void AdPlaceholders::registerSpot(const char* kind, const std::string& publisherId, const std::string& mediaId,
                                  const std::string& spotId) {
  engine::log("i-mobile: register %s spot %s (publisher %s, media %s)", kind, spotId.c_str(), publisherId.c_str(),
              mediaId.c_str());
  spots_.insert(spotId);
}

void AdPlaceholders::showFullScreen(const std::string& spotId) {
  engine::log("i-mobile: show full screen %s", spotId.c_str());
  if (!spots_.count(spotId)) {
    engine::log("i-mobile: spot %s was not registered; nothing shown", spotId.c_str());
    return;
  }
  showOverlay("i-mobile full screen " + spotId);
}

// Each call takes a new handle, even for a spot already shown, so two icons of one spot can be
// hidden separately. An icon starts out visible.
int AdPlaceholders::showIcon(const std::string& spotId, int adType, float x, float y) {
  const int handle = nextIconHandle_++;
  engine::log("i-mobile: show icon %s type %d at %.0f,%.0f -> handle %d", spotId.c_str(), adType, x, y, handle);
  icons_[handle] = true;
  presenter_.showIconAd(handle, x, y, "i-mobile icon " + spotId);
  return handle;
}

void AdPlaceholders::setIconVisible(int handle, bool visible) {
  engine::log("i-mobile: setVisibility %d %s", handle, visible ? "true" : "false");
  auto it = icons_.find(handle);
  if (it == icons_.end()) {
    engine::log("i-mobile: no icon ad with handle %d", handle);
    return;
  }
  it->second = visible;
  presenter_.setIconAdVisible(handle, visible);
}

void AdPlaceholders::startAll() { engine::log("i-mobile: startAll"); }

void AdPlaceholders::stopAll() { engine::log("i-mobile: stopAll"); }

// A handle that was never given out, or was dropped by `reset`, counts as not shown.
bool AdPlaceholders::isIconShown(int handle) const {
  auto it = icons_.find(handle);
  return it != icons_.end() && it->second;
}

// Icons leave the presenter before the map is cleared, because the map holds the handles needed to
// remove them. The handle counter runs on, so an old handle cannot match a later icon.
void AdPlaceholders::reset() {
  closeOverlay();
  for (const auto& icon : icons_) presenter_.removeIconAd(icon.first);
  icons_.clear();
  presenter_.hideBanner();
  inlineSlots_.clear();
  spots_.clear();
}

void AdPlaceholders::showOverlay(const std::string& label) {
  overlayShown_ = true;
  overlayLabel_ = label;
  // The callback captures `this`, so this object must live for as long as the presenter may call
  // it.
  presenter_.showInterstitial(label, [this] { closeOverlay(); });
}

// The flag drops before the presenter is told, so a callback arriving from that call returns at
// the first line instead of closing again. The result tells whether an overlay was open.
bool AdPlaceholders::closeOverlay() {
  if (!overlayShown_) return false;
  overlayShown_ = false;
  overlayLabel_.clear();
  presenter_.closeInterstitial();
  return true;
}
