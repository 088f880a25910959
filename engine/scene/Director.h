#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Image;
class RenderBackend;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// What the host tells the application about.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

// Runs the scenes: one frame at a time, the running scene, replacements (at once or through a
// fade through black), the frame loop's stop and start, and the design-to-screen fit: a fixed
// design width, the visible height following the output's aspect ratio within a range of
// heights; an output outside the range shows the nearest height of the range, as large as
// fits, centred, with bars of the running scene's background colour.
class Director {
 public:
  static Director* getInstance();
  // nullptr once the director has been destroyed at exit.
  static Director* getInstanceIfAlive();
  ~Director();

  // Replaces the drawing backend; textures of the old one are dropped.
  void setRenderBackend(std::unique_ptr<RenderBackend> backend);
  Renderer* getRenderer() const { return renderer_.get(); }
  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
  TextureCache* getTextureCache() const { return textureCache_.get(); }

  // Design resolution with a fixed width: the visible width is always `width`.
  void setDesignResolutionSize(float width, float height);
  Size getDesignResolutionSize() const { return designSize_; }
  // The visible heights screens are laid out for (design points); by default any height.
  void setVisibleHeightRange(float minHeight, float maxHeight);
  Size getVisibleSize() const { return visibleSize_; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  Size getWinSize() const { return visibleSize_; }
  // Call when the output changed size (window resized). The running scene is refitted at once
  // (bars where its shape no longer fills the output); the visible size that new scenes are laid
  // out for changes once the output has kept its size for kSettleFrames frames.
  void updateVisibleSize();
  static constexpr unsigned int kSettleFrames = 15;
  // Output pixel to design point (of the scene drawn).
  Vec2 convertToDesign(const Vec2& outputPixel) const;
  // Whether a design point lies in the bars around the drawn design area (false without bars).
  bool isInBars(const Vec2& designPoint) const;
  // Output pixels per design point.
  float getOutputScale() const;

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  // Fade through `color` over `duration` seconds, then the new scene runs.
  void replaceSceneWithFade(Scene* scene, float duration);
  // The scene a replacement asked for this frame will bring (a fade while it fades); null when none.
  Scene* getNextScene() const { return nextScene_; }
  Scene* getRunningScene() const { return runningScene_; }

  // One frame: scheduled steps and actions, pending scene change, drawing.
  void mainLoop(float dt);
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void end() { endRequested_ = true; }
  bool isEndRequested() const { return endRequested_; }
  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
  float getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  unsigned int getTotalFrames() const { return totalFrames_; }
  void setClearColor(const Color4B& color) { clearColor_ = color; }
  // For runs nobody watches (headless scripts): every frame is still visited, so the scene
  // graph behaves as when drawn, but only a frame with a capture pending is rasterized.
  void setRasterizesOnlyCaptures(bool on) { rasterizesOnlyCaptures_ = on; }
  bool rasterizesOnlyCaptures() const { return rasterizesOnlyCaptures_; }

  // The next drawn frame is handed to `callback`.
  void captureNextFrame(std::function<void(const Image&)> callback);
  // Saves the next frame as a PNG; the callback gets success and the full path.
  void captureScreen(const std::string& path, std::function<void(bool, const std::string&)> callback);

  // Background and foreground, as reported by the host.
  void setApplicationDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
  void enterBackground();
  void enterForeground();

  // Drops every scene, callback and listener (tests start from here).
  void reset();

 private:
  friend class TransitionFade;
  Director();
  void setNextScene();
  void drawScene(float dt);
  // The visible size for the output now, and the renderer's fit of the running scene.
  void applyVisibleSize();
  void fitRenderer();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextureCache> textureCache_;
  Scene* runningScene_ = nullptr;
  Scene* nextScene_ = nullptr;
  bool nextAlreadyEntered_ = false;
  Size designSize_{960, 1704};
  Size visibleSize_{960, 1704};
  float minVisibleHeight_ = 0, maxVisibleHeight_ = 0;  // 0: no bound
  Size fittedOutput_;                                  // output size of the last fit
  Size pendingOutput_;                                 // a new output size waiting to settle
  unsigned int pendingSince_ = 0;
  bool outputPending_ = false;
  bool animating_ = true;
  bool endRequested_ = false;
  bool displayStats_ = false;
  bool rasterizesOnlyCaptures_ = false;
  float animationInterval_ = 1.f / 60;
  unsigned int totalFrames_ = 0;
  Color4B clearColor_{0, 0, 0, 255};
  std::vector<std::function<void(const Image&)>> captures_;
  ApplicationDelegate* delegate_ = nullptr;
};

}  // namespace engine
