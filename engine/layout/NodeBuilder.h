#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "layout/LayoutFile.h"

namespace engine {

class Node;

// Turns parsed node data into nodes. A node that cannot be built (a missing picture, an
// unsafe name, an instance that loops back on itself) becomes a plain node that keeps its name
// and placement, with a log line naming the layout file.
class NodeBuilder {
 public:
  explicit NodeBuilder(std::string fileName, std::vector<std::string> instanceChain = {});
  Node* build(const NodeData& data);

 private:
  Node* createTyped(const NodeData& data);
  void adopt(Node* parent, Node* child) const;
  void applyCommon(Node* node, const ValueMap& p) const;
  void fail(const std::string& what) const;
  std::string fileName_;
  std::vector<std::string> chain_;  // files being built, outermost first
};

// "#RRGGBB" (the "#" optional); white when the text is not a colour.
Color3B colorFromText(const std::string& text);

}  // namespace engine
