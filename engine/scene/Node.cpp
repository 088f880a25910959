/*
 * Implements the scene tree: each node owns a reference to its children, places them relative to
 * itself and passes enter, exit and drawing down to them. Children are appended with a dirty mark
 * and sorted only when the list is next read in order, by z and then by arrival. running_ links
 * the tree to the director's scheduler, action manager and event dispatcher: work started on a
 * node outside a running scene is registered paused, and onEnter resumes it. Drawing carries
 * transform, opacity and colour from parent to child, while the world and displayed getters work
 * out the same by walking up the parents.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "input/EventDispatcher.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace engine {
namespace {
// Shared by all nodes and only counted up, so a child added again comes after the siblings with
// its z order.
unsigned int nextOrderOfArrival = 1;
Node::PhysicsBodyReleaseHook physicsReleaseHook = nullptr;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.f;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actionManager() { return *Director::getInstance()->getActionManager(); }
}  // namespace

Node* Node::create() { return createRef<Node>(); }

Node::Node() = default;

Node::~Node() {
  if (physicsBody_ && physicsReleaseHook) physicsReleaseHook(physicsBody_, this);
  physicsBody_ = nullptr;
  // Unlike the helpers above, this does not create a director, which matters for nodes destroyed
  // during exit.
  Director* director = Director::getInstanceIfAlive();
  if (director) {
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForNode(this);
  }
  for (Node* child : children_) {
    // A child held elsewhere outlives this node, so its back pointer is cleared before the
    // release.
    child->parent_ = nullptr;
    child->release();
  }
  if (userObject_) userObject_->release();
}

void Node::setPhysicsBodyReleaseHook(PhysicsBodyReleaseHook hook) { physicsReleaseHook = hook; }

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// Null, the node itself and a child that already has a parent are ignored without a log line; to
// move a node, remove it from its old parent first. Under a running parent the child gets both
// enter steps at once, even while a transition is under way.
void Node::addChild(Node* child, int localZOrder) {
  if (!child || child == this || child->parent_) return;
  insertChild(child, localZOrder);
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // Set before the child is added, so its onEnter can already read the tag.
  child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->setName(name);
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = z;
  child->orderOfArrival_ = nextOrderOfArrival++;
  children_.push_back(child);
  reorderDirty_ = true;
}

// The parent's release may destroy this node, so a caller that goes on using it must hold its own
// reference.
void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

// The child exits while still attached, so its exit code can reach its parent and scene. Without
// cleanup its actions and scheduled callbacks are kept, paused by onExit if it was running, and go
// on when it is added to a running node again. The release comes last as it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Find again: onExit of the child may have changed our list.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

// An unknown name gives null, which removeChild ignores.
void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

// Sorts on demand although const. The reference is to the live list, so adding or removing
// children while looping over it breaks the loop; copy it first, as forEachChildSafely does.
const std::vector<Node*>& Node::getChildren() const {
  const_cast<Node*>(this)->sortAllChildren();
  return children_;
}

// Looks at direct children only; of several with the same name, the first in draw order is
// returned.
Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : getChildren()) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren()) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  // Null when the topmost node is not a Scene, as in a subtree not yet added to one.
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- paths ---

namespace {
// Depth first, a node before its descendants. A true from the callback ends the whole search;
// after a false the match's own descendants are searched as well. The live lists are being walked,
// so a callback that changes children must return true.
bool visitDescendants(const Node* node, const std::string& name, const std::function<bool(Node*)>& callback) {
  for (Node* child : node->getChildren()) {
    if (child->getName() == name && callback(child)) return true;
    if (visitDescendants(child, name, callback)) return true;
  }
  return false;
}
}  // namespace

// "//hero" visits descendants at any depth named "hero". Any other path is compared whole with the
// names of direct children, so "a/b" is one name and not two steps.
void Node::enumerateChildren(const std::string& path, const std::function<bool(Node*)>& callback) const {
  if (path.size() > 2 && path[0] == '/' && path[1] == '/') {
    visitDescendants(this, path.substr(2), callback);
    return;
  }
  for (Node* child : getChildren()) {
    if (child->name_ == path && callback(child)) return;
  }
}

Node* Node::findNode(const std::string& path) const {
  Node* found = nullptr;
  enumerateChildren(path, [&found](Node* n) {
    found = n;
    return true;
  });
  return found;
}

// --- ordering ---

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  // The arrival number stays, so a node moved to another z order and back returns to its old place
  // among its siblings.
  localZOrder_ = z;
  if (parent_) parent_->reorderDirty_ = true;
}

namespace {
// Follows the order of visit(): with children at z -1, 0 and 2 the result is the -1 child, the
// node, then 0 and 2, each with its own subtree. Hidden nodes are included, which visit() leaves
// out.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i], out);
  out.push_back(node);
  for (; i < children.size(); ++i) collectInDrawOrder(children[i], out);
}
}  // namespace

std::vector<Node*> Node::inDrawOrder(Node* root) {
  std::vector<Node*> order;
  if (root) collectInDrawOrder(root, order);
  return order;
}

void Node::sortAllChildren() {
  if (!reorderDirty_) return;
  // For children given as z/arrival, 1/5, 0/7 and 0/6 become 0/6, 0/7 and 1/5.
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  reorderDirty_ = false;
}

// --- geometry ---

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
// The anchor is a fraction of the size: (0.5, 0.5) on 100 x 40 gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}
void Node::setContentSize(const Size& size) {
  // An unchanged size does not call onContentSizeChanged(), which otherwise runs with the new size
  // already stored.
  if (size == contentSize_) return;
  contentSize_ = size;
  onContentSizeChanged();
}
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float sx, float sy) {
  setScaleX(sx);
  setScaleY(sy);
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

AffineTransform Node::getNodeToParentTransform() const {
  // Scale, then rotate clockwise about the anchor, then place the anchor at the position.
  const float radians = -rotation_ * kDegreesToRadians;
  // The angle is negated because this matrix turns counter-clockwise with y up. At 90 degrees c is
  // 0 and s is -1, so (1, 0) goes to (0, -1).
  const float c = std::cos(radians), s = std::sin(radians);
  AffineTransform t;
  t.a = c * scaleX_;
  t.b = s * scaleX_;
  t.c = -s * scaleY_;
  t.d = c * scaleY_;
  Vec2 anchor = getAnchorPointInPoints();
  // When the anchor is ignored, the position places the unscaled, unrotated corner, though scale
  // and rotation still work about the anchor.
  Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
  // Chosen so that the anchor lands on origin: with anchor (50, 20), scale 2, no rotation and
  // origin (100, 100), tx is 100 - 100 = 0 and ty is 100 - 40 = 60.
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent goes on the left, the same order as in visit(), so the node's own transform is
  // applied first and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
// The AR forms measure from the anchor point instead of the node's (0, 0) corner.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// In the parent's coordinates, from this node's own content size; children reaching outside it do
// not count.
Rect Node::getBoundingBox() const {
  return rectApplyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), getNodeToParentTransform());
}

Vec2 Node::getWorldCenter() const { return convertToWorldSpace(Vec2(contentSize_.width / 2, contentSize_.height / 2)); }

// --- display ---

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }

// Multiplies up the tree until a parent that does not cascade: 128 under a parent of 128 gives 128
// * 128 / 255 = 64, rounded down. The wide type holds the product, which would not fit in eight
// bits.
uint8_t Node::getDisplayedOpacity() const {
  unsigned int value = opacity_;
  for (const Node* n = this; n->parent_ && n->parent_->cascadeOpacity_; n = n->parent_) {
    value = value * n->parent_->opacity_ / 255;
  }
  return static_cast<uint8_t>(value);
}

void Node::setColor(const Color3B& color) { color_ = color; }

Color3B Node::getDisplayedColor() const {
  unsigned int r = color_.r, g = color_.g, b = color_.b;
  for (const Node* n = this; n->parent_ && n->parent_->cascadeColor_; n = n->parent_) {
    r = r * n->parent_->color_.r / 255;
    g = g * n->parent_->color_.g / 255;
    b = b * n->parent_->color_.b / 255;
  }
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// --- lifecycle ---

void Node::forEachChildSafely(void (Node::*step)()) {
  // A copy, each child held: a child's step may add, remove or release siblings. A child that
  // left this node meanwhile is skipped.
  std::vector<Node*> children = getChildren();
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->parent_ == this) (child->*step)();
    // May destroy a child that was removed during the loop, so it must come after the step.
    child->release();
  }
}

void Node::onEnter() {
  // Set before the children enter, so anything they add to this node or start on it runs at once
  // instead of paused.
  running_ = true;
  resume();
  forEachChildSafely(&Node::onEnter);
}

void Node::onEnterTransitionDidFinish() { forEachChildSafely(&Node::onEnterTransitionDidFinish); }

void Node::onExitTransitionDidStart() { forEachChildSafely(&Node::onExitTransitionDidStart); }

void Node::onExit() {
  pause();
  running_ = false;
  forEachChildSafely(&Node::onExit);
}

// Ends what onExit only pauses: actions and scheduled callbacks are gone and do not come back on a
// later onEnter. Event listeners are left for the destructor to remove.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : getChildren()) child->cleanup();
}

// --- scheduling ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  scheduler().scheduleUpdate(
      this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  // A repeat count of 0 means one call, after the delay.
  scheduler().schedule(std::move(callback), this, 0.f, 0, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0.f, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Affects this node only; children are paused by their own onExit. The scheduler, actions and
// listeners must be paused and resumed together, or a node off screen would still react.
void Node::pause() {
  scheduler().pauseTarget(this);
  actionManager().pauseTarget(this);
  Director::getInstance()->getEventDispatcher()->pauseEventListenersForNode(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actionManager().resumeTarget(this);
  Director::getInstance()->getEventDispatcher()->resumeEventListenersForNode(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
// Looks the action up by itself, not by this node as target, unlike the tag versions.
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor) {
  // Hides the whole subtree, since children are reached only from here.
  if (!visible_) return;
  const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
  const uint8_t opacity = static_cast<uint8_t>(static_cast<unsigned int>(opacity_) * parentOpacity / 255);
  const Color3B color(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                      static_cast<uint8_t>(color_.g * parentColor.g / 255),
                      static_cast<uint8_t>(color_.b * parentColor.b / 255));
  // Without cascading, children start again from full opacity, so the values of ancestors further
  // up do not reach them either. Colour works the same way with white.
  const uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
  const Color3B childColor = cascadeColor_ ? color : Color3B::WHITE;
  sortAllChildren();
  size_t i = 0;
  // Negative z orders are drawn behind this node's own content and the rest in front. The live
  // list is walked, so drawing must not add or remove children.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, transform, childOpacity, childColor);
  }
  draw(renderer, transform, opacity, color);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform, childOpacity, childColor);
}

void Node::setUserObject(Ref* object) {
  // Retained before the old object is released, so setting the same object again cannot destroy
  // it.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

}  // namespace engine
