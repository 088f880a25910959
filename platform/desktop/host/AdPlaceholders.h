#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

class HostPresenter;

// The ad kits on the desktop: every call is logged, and what would show an ad shows a
// labelled placeholder: the banner strip, an interstitial or full-screen overlay that the
// player closes, and icon ads.
class AdPlaceholders {
 public:
  explicit AdPlaceholders(HostPresenter& presenter) : presenter_(presenter) {}

  // AMoAd
  void registerInlineAd(const std::string& slot, int adSize, int horizontalAlign, int verticalAlign, int adjustMode,
                        int offsetX, int offsetY);
  void showInline(const std::string& slot);
  void registerInterstitial(const std::string& slot);
  void showInterstitial(const std::string& slot);

  // i-mobile
  void registerSpot(const char* kind, const std::string& publisherId, const std::string& mediaId,
                    const std::string& spotId);
  void showFullScreen(const std::string& spotId);
  // A new handle for every icon ad shown.
  int showIcon(const std::string& spotId, int adType, float x, float y);
  void setIconVisible(int handle, bool visible);
  void startAll();
  void stopAll();

  // The player closing the overlay on screen; false when there is none.
  bool closeOverlay();
  bool isOverlayShown() const { return overlayShown_; }
  // The label of the interstitial or full-screen ad on screen; "" when none is.
  const std::string& overlayLabel() const { return overlayLabel_; }
  bool isIconShown(int handle) const;
  // Everything closed and every registration forgotten, as in a new process.
  void reset();

 private:
  void showOverlay(const std::string& label);

  HostPresenter& presenter_;
  std::set<std::string> inlineSlots_;
  std::set<std::string> spots_;
  std::map<int, bool> icons_;  // handle -> visible
  int nextIconHandle_ = 1;
  bool overlayShown_ = false;
  std::string overlayLabel_;
};
