#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {
class Node;
}

// The physics bodies of gimmicks: static bodies that follow their nodes.
class GimmickBody {
 public:
  static const char* const kBodyListFile;

  // A body of the body list: static, rotation enabled, `mass`, contact-test mask 1, turned like
  // the node so that it matches the picture. A name the list lacks is logged and gives no body.
  static bool attachListBody(engine::Node* node, const std::string& bodyName, float mass, const std::string& kind);
  // A static box centred on the node with the default material; contacts are not reported.
  static void attachBox(engine::Node* node, const engine::Size& size);
  // Takes the node's body (if any) out of the physics world.
  static void removeFromWorld(engine::Node* node);
};
