#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class Action;
class Renderer;
class PhysicsBody;
class Scene;

// The scene-graph node. Y points up, rotation is in degrees clockwise, children are ordered
// by local z-order and then by the order they arrived in.
class Node : public Ref {
 public:
  static Node* create();
  virtual bool init() { return true; }
  ~Node() override;

  // Identity.
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  virtual std::string getDescription() const { return "Node"; }
  // The text a node shows, for scripts and tests; false for nodes that show none.
  virtual bool getDisplayedText(std::string& out) const { return false; }

  // Hierarchy. The parent retains its children.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  Node* getParent() const { return parent_; }
  const std::vector<Node*>& getChildren() const;
  // `root` and every node under it in the order they are drawn, bottom first: negative-z
  // children, the node, then the rest (touches go to the topmost first).
  static std::vector<Node*> inDrawOrder(Node* root);
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  template <typename T>
  T getChildByName(const std::string& name) const {
    return dynamic_cast<T>(getChildByName(name));
  }
  Scene* getScene() const;

  // Paths: "//name" is every descendant so named, depth first in child order, this node
  // excluded; a bare name is a direct child. findNode gives the first match or nullptr.
  Node* findNode(const std::string& path) const;
  // Calls `callback` on each match until it returns true.
  void enumerateChildren(const std::string& path, const std::function<bool(Node*)>& callback) const;

  // Ordering.
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  unsigned int getOrderOfArrival() const { return orderOfArrival_; }

  // Geometry, in the parent's space.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float scale);
  void setScale(float sx, float sy);
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  // World position of the content centre.
  Vec2 getWorldCenter() const;

  // Display.
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor is visible.
  bool isVisibleInTree() const;
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const;
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  Color3B getDisplayedColor() const;
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Lifecycle, driven by the director when a node enters or leaves the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops every action and scheduled call of this subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Scheduling. Callbacks belong to the node: they stop when it is cleaned up or destroyed,
  // and they are paused while it is not in the running scene.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt) {}
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  virtual void pause();
  virtual void resume();

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Drawing: visit walks the subtree in draw order; draw renders this node alone.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                     const Color3B& parentColor);
  virtual void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {}
  // Children in draw order (z-order, then arrival); sorts lazily.
  void sortAllChildren();

  // Free slots for the game.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }

  // The physics body that follows this node, if any; attach one with PhysicsBody::attachToNode.
  // The link holds until the node dies.
  PhysicsBody* getPhysicsBody() const { return physicsBody_; }
  // Called from the destructor of every node that has a physics body.
  using PhysicsBodyReleaseHook = void (*)(PhysicsBody* body, Node* node);
  static void setPhysicsBodyReleaseHook(PhysicsBodyReleaseHook hook);

 public:
  Node();

 protected:
  virtual void onContentSizeChanged() {}

 private:
  friend class PhysicsBody;  // the only way in, so a body always joins its world
  void setPhysicsBody(PhysicsBody* body) { physicsBody_ = body; }
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool cleanup);
  // Runs a lifecycle step on every child, safe against the tree changing meanwhile.
  void forEachChildSafely(void (Node::*step)());

  std::string name_;
  int tag_ = -1;
  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool reorderDirty_ = false;
  int localZOrder_ = 0;
  unsigned int orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = true;
  Color3B color_;
  bool cascadeColor_ = false;
  bool running_ = false;

  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;
  PhysicsBody* physicsBody_ = nullptr;
};

}  // namespace engine
