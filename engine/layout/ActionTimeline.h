#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "layout/LayoutFile.h"

namespace engine {

// The keyframe animation of a layout file, run on a node (Node::runAction): it animates the
// nodes named by its tracks in that node's subtree. Plays a named animation or a frame range,
// once or looping, at 60 frames per second; the last-frame callback runs each time the end
// frame is reached (every lap when looping).
class ActionTimeline : public Action {
 public:
  static constexpr float kFramesPerSecond = 60;

  static ActionTimeline* create(std::shared_ptr<const TimelineData> data, const std::string& fileName);

  // False (a log line naming the file and the animation) when the file has no such animation;
  // the timeline then does nothing and ends at once.
  bool play(const std::string& animationName, bool loop);
  // Frames are clamped to the timeline.
  void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
  void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, getDuration(), loop); }
  // Shows one frame and stays there.
  void gotoFrameAndPause(int frame);
  void pause() { playing_ = false; }
  void resume() { playing_ = true; }

  void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
  void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }

  bool isAnimationInfoExists(const std::string& name) const { return data_->find(name) != nullptr; }
  AnimationInfo getAnimationInfo(const std::string& name) const;
  int getDuration() const { return data_->duration; }
  int getStartFrame() const { return startFrame_; }
  int getEndFrame() const { return endFrame_; }
  int getCurrentFrame() const { return currentFrame_; }
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }
  const std::string& getFileName() const { return fileName_; }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return done_; }
  void step(float dt) override;
  ActionTimeline* clone() const override;

  // Applies one frame to the tracks' nodes under `root` (no callback, no state change).
  void applyFrame(Node* root, int frame) const;

 public:
  ActionTimeline() = default;
  bool init() { return true; }

 private:
  void resolveTargets(Node* root);
  void applyResolved(int frame) const;

  std::shared_ptr<const TimelineData> data_;
  std::string fileName_;
  std::vector<RefPtr<Node>> trackNodes_;  // parallel to data_->tracks; null when not found
  int startFrame_ = 0, endFrame_ = 0, currentFrame_ = 0;
  float time_ = 0;
  bool loop_ = false, playing_ = false, done_ = false;
  std::function<void()> lastFrameCallback_;
};

}  // namespace engine
