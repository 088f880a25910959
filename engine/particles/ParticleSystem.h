/*
 * Declares a scene node that holds an emitter's settings, its live particles and the buffers it
 * draws from. The settings come from a plist and can then be changed through setters, which write
 * single fields and do not recompute values derived from them. The scene drives it through update
 * and draw, and stopping, restarting and self-removal hang on the active flag together with the
 * number of particles left.
 */
#pragma once
#include <random>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Texture2D.h"
#include "base/Value.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace engine {

// Particles from a particle plist: gravity mode (speed, angle, gravity, radial and tangential
// acceleration) or radial mode (start and end radius, turn per second), lifespan, sizes,
// colours, duration (-1: for ever). Particles live in the emitter's space.
class ParticleSystem : public Node {
 public:
  // An emitterType of 1 in the plist selects kRadius; other numbers give kGravity.
  enum class Mode { kGravity = 0, kRadius = 1 };
  static constexpr float kDurationInfinity = -1;

  // An empty, inactive system (and a log line naming the file) when the plist is unreadable.
  static ParticleSystem* create(const std::string& plist);
  // The directory is put straight before the picture name, so it must end in a slash unless it is
  // empty.
  static ParticleSystem* createWithValueMap(const ValueMap& values, const std::string& directory = "");
  std::string getDescription() const override { return "ParticleSystem"; }
  bool init() override;
  void onEnter() override;

  Mode getEmitterMode() const { return mode_; }
  float getDuration() const { return duration_; }
  // Compared with the emission time so far at the next emitting update; a value already passed
  // ends emission there.
  void setDuration(float seconds) { duration_ = seconds; }
  float getLife() const { return life_; }
  // Affects particles born from now on. The emission rate keeps its old value, so a longer life
  // needs setEmissionRate too if the density is to stay the same.
  void setLife(float seconds) { life_ = seconds; }
  float getLifeVar() const { return lifeVar_; }
  float getStartRadius() const { return startRadius_; }
  void setStartRadius(float r) { startRadius_ = r; }
  float getStartRadiusVar() const { return startRadiusVar_; }
  void setStartRadiusVar(float r) { startRadiusVar_ = r; }
  float getEndRadius() const { return endRadius_; }
  Vec2 getGravity() const { return gravity_; }
  int getTotalParticles() const { return maxParticles_; }
  // Caps later births without touching the live particles or the emission rate.
  void setTotalParticles(int count) { maxParticles_ = count; }
  float getEmissionRate() const { return emissionRate_; }
  // Zero or less pauses emission, and the duration clock stands still with it.
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  void setSeed(unsigned int seed) { random_.seed(seed); }

  bool isActive() const { return active_; }
  size_t getParticleCount() const { return particles_.size(); }
  // Distance of every live particle from the emitter's origin (for tests and tools).
  std::vector<float> particleDistances() const;
  // Live particles finish their lives; resetSystem starts emission again.
  void stopSystem() { active_ = false; }
  void resetSystem();

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 private:
  struct Particle {
    Vec2 position, direction;
    float radialAccel = 0, tangentialAccel = 0;
    // Used in radius mode. Despite its name, degreesPerSecond holds radians per second, the unit
    // of angle, because emit converts it.
    float angle = 0, radius = 0, degreesPerSecond = 0, deltaRadius = 0;
    // The remaining life in seconds, counted down by update; the delta fields are changes per
    // second.
    float size = 0, deltaSize = 0, life = 0;
    Color4F color, deltaColor;
  };
  void configure(const ValueMap& values, const std::string& directory);
  void emit();
  void advance(Particle& p, float dt) const;
  float spread(float base, float variance);

  Mode mode_ = Mode::kGravity;
  int maxParticles_ = 0;
  // elapsed_ counts time spent emitting, and emitCounter_ is the time not yet turned into
  // particles.
  float duration_ = kDurationInfinity, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
  float life_ = 1, lifeVar_ = 0;
  float angle_ = 90, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
  Vec2 gravity_, sourceVar_;
  float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
  float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
  float startSize_ = 8, startSizeVar_ = 0, endSize_ = 8, endSizeVar_ = 0;
  Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
  BlendFunc blend_ = BlendFunc::kAlpha;
  RefPtr<Texture2D> texture_;
  bool active_ = true, autoRemove_ = false;
  std::vector<Particle> particles_;
  // Rebuilt by each draw that has particles, and kept as members so that their memory is reused
  // between frames.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  // The fixed seed makes systems repeat the same sequence from run to run until setSeed gives
  // another.
  std::minstd_rand random_{1};
};

}  // namespace engine
