#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

// Which scene opened each host overlay on screen, so that the overlay closes when that scene
// exits. An overlay belongs to the scene shown at the end of the frame it opened in: a scene
// opens its ads while it is being made, before it runs.
class OverlayOwners {
 public:
  enum class kOverlay { kTextField, kDialog, kVideo, kInterstitial, kIcon };
  // The overlay and, for icon ads, the handle (0 otherwise).
  using Key = std::pair<kOverlay, int>;

  // Opened (again) in this frame: its owner is the scene shown at the frame's end.
  void opened(kOverlay overlay, int handle = 0) { owners_[{overlay, handle}] = nullptr; }
  // Gives the overlays opened in this frame to `scene` and forgets those no longer shown;
  // returns the shown ones that another scene opened, which are forgotten too. Scenes are
  // compared, never used: one that has gone cannot come back at the same address before this
  // runs again, since a scene is made while the one it replaces still runs.
  std::vector<Key> follow(const void* scene, const std::function<bool(const Key&)>& isShown);
  void clear() { owners_.clear(); }

 private:
  std::map<Key, const void*> owners_;  // nullptr: opened in the current frame
};
