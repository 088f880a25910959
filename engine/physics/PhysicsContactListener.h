#pragma once
#include <functional>

#include "base/Ref.h"
#include "physics/PhysicsContact.h"

namespace engine {

// Callbacks for contacts in which either shape's category meets the other's contact-test mask.
// Returning false from onContactBegin makes the world ignore the pair until the two separate;
// with several listeners the pair is ignored when any of them returns false.
class PhysicsContactListener : public Ref {
 public:
  static PhysicsContactListener* create();

  std::function<bool(PhysicsContact& contact)> onContactBegin;
  std::function<void(PhysicsContact& contact)> onContactSeparate;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  bool init() { return true; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
