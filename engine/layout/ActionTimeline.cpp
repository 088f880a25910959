/*
 * Plays keyframe tracks on the nodes of a layout. Starting on a target looks up the node of each
 * track once, and every step then turns elapsed time into a whole frame and writes the sampled
 * values to those nodes. Position, scale, rotation, opacity and colour are interpolated, while
 * visibility and pictures hold their last keyframe. A range can be chosen before or after the
 * action starts: the start frame is shown by whichever of the two comes second.
 */
#include "layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/SpriteFrameCache.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"

namespace engine {

namespace {

// Numbers of the track at `frame`: linear between keyframes, held before the first and after the last.
std::vector<float> sampleNumbers(const TimelineTrack& track, int frame) {
  const auto& keys = track.frames;
  if (frame <= keys.front().frame) return keys.front().numbers;
  if (frame >= keys.back().frame) return keys.back().numbers;
  // Finds the first keyframe after `frame`; the early returns above guarantee that it exists and
  // has one before it. With keys 0 at frame 0 and 50 at frame 10, frame 4 gives t = 0.4 and the
  // value 20.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const KeyFrame& k) { return f < k.frame; });
  const KeyFrame& b = *next;
  const KeyFrame& a = *(next - 1);
  const float t = b.frame == a.frame ? 1.f : float(frame - a.frame) / float(b.frame - a.frame);
  std::vector<float> out(a.numbers.size());
  for (size_t i = 0; i < out.size() && i < b.numbers.size(); ++i)
    out[i] = a.numbers[i] + (b.numbers[i] - a.numbers[i]) * t;
  return out;
}

// The keyframe in force at `frame` (the last one at or before it; the first before any).
const KeyFrame& heldKey(const TimelineTrack& track, int frame) {
  const KeyFrame* held = &track.frames.front();
  for (const KeyFrame& k : track.frames) {
    if (k.frame > frame) break;
    held = &k;
  }
  return *held;
}

// Rounds, then clamps, so 254.6 becomes 255 and 300 also stays at 255 instead of wrapping round in
// the cast.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

void applyTrack(const TimelineTrack& track, Node* node, int frame) {
  switch (track.property) {
    case TrackProperty::kPosition: {
      auto n = sampleNumbers(track, frame);
      node->setPosition(n[0], n[1]);
      break;
    }
    case TrackProperty::kScale: {
      auto n = sampleNumbers(track, frame);
      node->setScale(n[0], n[1]);
      break;
    }
    case TrackProperty::kRotation:
      node->setRotation(sampleNumbers(track, frame)[0]);
      break;
    case TrackProperty::kOpacity:
      node->setOpacity(toByte(sampleNumbers(track, frame)[0]));
      break;
    case TrackProperty::kColor: {
      auto n = sampleNumbers(track, frame);
      node->setColor(Color3B(toByte(n[0]), toByte(n[1]), toByte(n[2])));
      break;
    }
    case TrackProperty::kVisible:
      node->setVisible(heldKey(track, frame).flag);
      break;
    case TrackProperty::kSpriteFrame: {
      const std::string& name = heldKey(track, frame).text;
      if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // The name is tried as a cached sprite frame first and used as a picture file only when
        // the cache has none.
        if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
          sprite->setSpriteFrame(f);
        else
          sprite->setTexture(name);
      } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        // Tracks are applied again on every step, so an unchanged picture is not loaded again.
        if (image->getImageName() != name) image->loadTexture(name);
      }
      break;
    }
  }
}

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data, const std::string& fileName) {
  ActionTimeline* timeline = createRef<ActionTimeline>();
  if (!timeline) return nullptr;
  // Null data becomes an empty timeline, which lets the other methods use data_ without a check.
  timeline->data_ = data ? std::move(data) : std::make_shared<TimelineData>();
  timeline->fileName_ = fileName;
  timeline->endFrame_ = timeline->data_->duration;
  return timeline;
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
  const AnimationInfo* info = data_->find(animationName);
  if (!info) {
    log("ActionTimeline: %s: no animation \"%s\"", fileName_.c_str(), animationName.c_str());
    playing_ = false;
    // Marked as done so that isDone() lets the action end instead of waiting for a frame that
    // never comes.
    done_ = true;
    return false;
  }
  gotoFrameAndPlay(info->startFrame, info->endFrame, loop);
  return true;
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
  // The end is clamped against the clamped start, so the range is never reversed: with a duration
  // of 100, a request for 120 to 50 becomes 100 to 100.
  startFrame_ = std::clamp(startFrame, 0, data_->duration);
  endFrame_ = std::clamp(endFrame, startFrame_, data_->duration);
  currentFrame_ = startFrame_;
  time_ = 0;
  loop_ = loop;
  playing_ = true;
  done_ = false;
  if (target_) applyResolved(currentFrame_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
  gotoFrameAndPlay(frame, frame, false);
  // The one-frame range has already been shown or awaits a target. With playing_ off and done_
  // still false, step() does nothing and the action doesn't end.
  playing_ = false;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
  const AnimationInfo* info = data_->find(name);
  return info ? *info : AnimationInfo{};
}

void ActionTimeline::resolveTargets(Node* root) {
  trackNodes_.clear();
  for (const TimelineTrack& track : data_->tracks) {
    Node* node = track.node.empty() || track.node == root->getName() ? root : root->findNode("//" + track.node);
    // A node that isn't found is stored as null, to keep the indexes in line with the tracks.
    trackNodes_.emplace_back(node);
  }
}

void ActionTimeline::applyResolved(int frame) const {
  for (size_t i = 0; i < trackNodes_.size(); ++i) {
    if (trackNodes_[i]) applyTrack(data_->tracks[i], trackNodes_[i].get(), frame);
  }
}

void ActionTimeline::applyFrame(Node* root, int frame) const {
  if (!root) return;
  for (const TimelineTrack& track : data_->tracks) {
    Node* node = track.node.empty() || track.node == root->getName() ? root : root->findNode("//" + track.node);
    if (node) applyTrack(track, node, frame);
  }
}

void ActionTimeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  resolveTargets(target);
  // After a failed play() the nodes are left as they are.
  if (!done_) applyResolved(currentFrame_);
}

void ActionTimeline::stop() {
  trackNodes_.clear();
  Action::stop();
}

void ActionTimeline::step(float dt) {
  if (done_ || !playing_ || !target_) return;
  time_ += dt;
  // At 60 frames per second, a range starting at frame 10 with 0.5 s elapsed shows frame 40.
  const int length = endFrame_ - startFrame_;
  // A tiny allowance so that 1/60 s steps land on whole frames despite float sums.
  int frame = startFrame_ + static_cast<int>(std::floor(time_ * kFramesPerSecond + 1e-3f));
  if (frame < endFrame_) {
    currentFrame_ = frame;
    applyResolved(currentFrame_);
    return;
  }
  currentFrame_ = endFrame_;
  applyResolved(currentFrame_);
  if (loop_ && length > 0) {
    // With a 60-frame range and 1.02 s elapsed, the next lap starts at 0.02 s.
    time_ = std::max(0.f, time_ - length / kFramesPerSecond);  // the next lap keeps the overshoot
  } else if (!loop_) {
    playing_ = false;
    done_ = true;
  } else {
    // A looping range of a single frame has no lap to subtract; it stays on its frame and reaches
    // the callback on every step.
    time_ = 0;
  }
  if (lastFrameCallback_) {
    std::function<void()> callback = lastFrameCallback_;  // the callback may replace it
    callback();
  }
}

// The copy shares the keyframe data and keeps the range, flags and callback, but begins at the
// start frame with no elapsed time and no target nodes.
ActionTimeline* ActionTimeline::clone() const {
  ActionTimeline* copy = create(data_, fileName_);
  if (!copy) return nullptr;
  copy->startFrame_ = startFrame_;
  copy->endFrame_ = endFrame_;
  copy->currentFrame_ = startFrame_;
  copy->loop_ = loop_;
  copy->playing_ = playing_;
  copy->done_ = done_;
  copy->lastFrameCallback_ = lastFrameCallback_;
  return copy;
}

}  // namespace engine
