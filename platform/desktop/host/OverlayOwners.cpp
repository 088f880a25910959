/*
 * Sweeps the owner map once, dropping hidden overlays, giving unowned ones to the scene, and
 * handing back those another scene opened.
 */
#include "host/OverlayOwners.h"

std::vector<OverlayOwners::Key> OverlayOwners::follow(const void* scene,
                                                      const std::function<bool(const Key&)>& isShown) {
  std::vector<Key> left;
  for (auto it = owners_.begin(); it != owners_.end();) {
    if (!isShown(it->first)) {
      // erase returns the next entry, so only the keeping branch advances.
      it = owners_.erase(it);
    } else if (!it->second || it->second == scene) {
      it->second = scene;
      ++it;
    } else {
      left.push_back(it->first);
      it = owners_.erase(it);
    }
  }
  return left;
}
