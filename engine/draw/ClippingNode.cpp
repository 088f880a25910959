/*
 * Clips a subtree by pushing the stencil, moved to the root's space, onto the renderer's clip
 * stack around the normal visit.
 */
#include "draw/ClippingNode.h"

#include "render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createRef<ClippingNode>(); }

ClippingNode* ClippingNode::create(const std::vector<Vec2>& stencil) {
  ClippingNode* node = create();
  if (node) node->setStencilPolygon(stencil);
  return node;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                         const Color3B& parentColor) {
  if (!isVisible()) return;
  // Tested before the stencil size, so an inverted node draws even without a stencil.
  if (inverted_) {
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    return;
  }
  if (stencil_.size() < 3) return;  // an empty stencil lets nothing through
  // This transform serves the stencil points only; Node::visit receives the parent's transform
  // unchanged.
  const AffineTransform t = parentTransform.concat(getNodeToParentTransform());
  std::vector<Vec2> world;
  world.reserve(stencil_.size());
  for (const Vec2& p : stencil_) world.push_back(t.apply(p));
  renderer.pushClip(world);
  Node::visit(renderer, parentTransform, parentOpacity, parentColor);
  // Each push needs this pop, or nodes drawn later would be clipped too.
  renderer.popClip();
}

}  // namespace engine
