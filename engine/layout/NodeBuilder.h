#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "layout/LayoutFile.h"

namespace engine {

class Layout;
class Node;
class Text;

// Turns parsed node data into nodes. A node that cannot be built (a missing picture, an
// unsafe name, an instance that loops back on itself) becomes a plain node that keeps its name
// and placement, with a log line naming the layout file. Each node type has its builder, found
// by the type's name in one table; an unknown type is a plain node.
class NodeBuilder {
 public:
  explicit NodeBuilder(std::string fileName, std::vector<std::string> instanceChain = {});
  Node* build(const NodeData& data);

 private:
  Node* createTyped(const NodeData& data);
  Node* buildNode(const ValueMap& p);
  Node* buildSprite(const ValueMap& p);
  Node* buildImageView(const ValueMap& p);
  Node* buildText(const ValueMap& p);
  Node* buildBMFont(const ValueMap& p);
  Node* buildButton(const ValueMap& p);
  Node* buildCheckBox(const ValueMap& p);
  Node* buildPanel(const ValueMap& p);
  Node* buildListView(const ValueMap& p);
  Node* buildPageView(const ValueMap& p);
  Node* buildEditBox(const ValueMap& p);
  Node* buildDrawNode(const ValueMap& p);
  Node* buildClippingNode(const ValueMap& p);
  Node* buildParticleSystem(const ValueMap& p);
  Node* buildInstance(const ValueMap& p);
  Node* setUpText(Text* label, const ValueMap& p);
  Node* setUpPanel(Layout* panel, const ValueMap& p);
  // Logs the picture as not found; nullptr, so that the node becomes a plain one.
  Node* missing(const ValueMap& p, const std::string& picture) const;
  // Logs each of these pictures that the node names and that cannot be found.
  void reportMissing(const ValueMap& p, std::initializer_list<const char*> keys) const;
  void adopt(Node* parent, Node* child) const;
  void applyCommon(Node* node, const ValueMap& p) const;
  void fail(const std::string& what) const;
  std::string fileName_;
  std::vector<std::string> chain_;  // files being built, outermost first
};

// "#RRGGBB" (the "#" optional); white when the text is not a colour.
Color3B colorFromText(const std::string& text);

}  // namespace engine
