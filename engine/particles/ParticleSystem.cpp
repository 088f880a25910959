/*
 * Fills an emitter's settings from a plist map, then spawns, moves, ages and draws its particles.
 * The create functions hand the map to configure once; after that update runs per frame, emitting
 * through emit, moving survivors through advance and erasing the dead before draw turns what is
 * left into textured quads. Random values are drawn at birth and stored as per-second rates, so
 * later frames are plain arithmetic. The particle list and the emission clock are the state these
 * steps share.
 */
#include "particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace engine {

namespace {
constexpr float kRadians = 3.14159265f / 180;

// The fallback stands in for a null value only; a stored 0 stays 0.
float number(const ValueMap& values, const char* key, float fallback = 0) {
  const Value& v = valueAt(values, key);
  return v.isNull() ? fallback : v.asFloat();
}

// One fallback serves the four channels: 1 for the base colours, which gives opaque white, and 0
// for the variances, which gives no spread.
Color4F colour(const ValueMap& values, const std::string& prefix, float fallback) {
  return Color4F(
      number(values, (prefix + "Red").c_str(), fallback), number(values, (prefix + "Green").c_str(), fallback),
      number(values, (prefix + "Blue").c_str(), fallback), number(values, (prefix + "Alpha").c_str(), fallback));
}

float clamp01(float v) { return std::fmax(0.f, std::fmin(1.f, v)); }

// GL blend constants as plists store them: 1 one, 770 source alpha, 771 one minus source alpha.
BlendFunc blendFromPlist(int source, int destination) {
  // The destination is tested first, so 1 there means additive whatever the source is. Pairs not
  // matched here, including the defaults 770 and 771, end as alpha blending.
  if (destination == 1) return BlendFunc::kAdditive;
  if (source == 0 && destination == 768) return BlendFunc::kMultiply;
  return BlendFunc::kAlpha;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
  ValueMap values = FileUtils::getInstance().getValueMapFromFile(plist);
  size_t slash = plist.find_last_of('/');
  // The slash stays on the directory because configure joins it to the picture name as it is:
  // "fx/fire.plist" gives "fx/".
  ParticleSystem* system = createWithValueMap(values, slash == std::string::npos ? "" : plist.substr(0, slash + 1));
  if (system && values.empty()) log("ParticleSystem: %s: unreadable or empty particle file", plist.c_str());
  return system;
}

ParticleSystem* ParticleSystem::createWithValueMap(const ValueMap& values, const std::string& directory) {
  ParticleSystem* system = createRef<ParticleSystem>();
  if (!system) return nullptr;
  // An empty map leaves the member defaults in place, with a capacity and an emission rate of 0.
  // Being inactive also lets update take the node out of its parent once auto-removal is switched
  // on.
  if (values.empty()) {
    system->active_ = false;
    return system;
  }
  system->configure(values, directory);
  return system;
}

bool ParticleSystem::init() {
  scheduleUpdate();
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Order matters in two places: the end size falls back on the start size, and the emission rate
// needs the capacity and the lifespan, so these are read first.
void ParticleSystem::configure(const ValueMap& v, const std::string& directory) {
  mode_ = number(v, "emitterType") == 1 ? Mode::kRadius : Mode::kGravity;
  // The cap bounds the memory and the per-frame work a particle file can ask for; a negative count
  // becomes 0 and nothing is emitted.
  maxParticles_ = std::clamp(static_cast<int>(number(v, "maxParticles")), 0, 10000);
  duration_ = number(v, "duration", kDurationInfinity);
  life_ = std::max(0.f, number(v, "particleLifespan", 1));
  lifeVar_ = number(v, "particleLifespanVariance");
  angle_ = number(v, "angle", 90);
  angleVar_ = number(v, "angleVariance");
  speed_ = number(v, "speed");
  speedVar_ = number(v, "speedVariance");
  gravity_ = Vec2(number(v, "gravityx"), number(v, "gravityy"));
  sourceVar_ = Vec2(number(v, "sourcePositionVariancex"), number(v, "sourcePositionVariancey"));
  radialAccel_ = number(v, "radialAcceleration");
  radialAccelVar_ = number(v, "radialAccelVariance");
  tangentialAccel_ = number(v, "tangentialAcceleration");
  tangentialAccelVar_ = number(v, "tangentialAccelVariance");
  // Radial mode: particles start at maxRadius from the centre and move to minRadius.
  startRadius_ = number(v, "maxRadius");
  startRadiusVar_ = number(v, "maxRadiusVariance");
  endRadius_ = number(v, "minRadius");
  endRadiusVar_ = number(v, "minRadiusVariance");
  rotatePerSecond_ = number(v, "rotatePerSecond");
  rotatePerSecondVar_ = number(v, "rotatePerSecondVariance");
  startSize_ = number(v, "startParticleSize", 8);
  startSizeVar_ = number(v, "startParticleSizeVariance");
  endSize_ = number(v, "finishParticleSize", startSize_);
  endSizeVar_ = number(v, "finishParticleSizeVariance");
  startColor_ = colour(v, "startColor", 1);
  startColorVar_ = colour(v, "startColorVariance", 0);
  endColor_ = colour(v, "finishColor", 1);
  endColorVar_ = colour(v, "finishColorVariance", 0);
  blend_ = blendFromPlist(static_cast<int>(number(v, "blendFuncSource", 770)),
                          static_cast<int>(number(v, "blendFuncDestination", 771)));
  // This rate keeps the system about full: 100 particles living 2 seconds give 50 per second, so
  // births replace deaths. A lifespan of 0 gives rate 0, which update takes as no emission and
  // which avoids the division.
  emissionRate_ = life_ > 0 ? maxParticles_ / life_ : 0;
  const std::string picture = valueAt(v, "textureFileName").asString();
  if (!picture.empty()) {
    // Beside the plist first, then as a resource name of its own.
    const bool beside = FileUtils::getInstance().isFileExist(directory + picture);
    texture_ = Director::getInstance()->getTextureCache()->addImage(beside ? directory + picture : picture);
  }
}

// Uniform between base - variance and base + variance: 90 with 10 lies between 80 and 100. Each
// call advances the generator, so adding or reordering calls changes the effect a given seed
// produces.
float ParticleSystem::spread(float base, float variance) {
  std::uniform_real_distribution<float> minusOneToOne(-1.f, 1.f);
  return base + variance * minusOneToOne(random_);
}

// Starts emission over with the same settings and drops the live particles at once. The random
// generator runs on, so a second run differs from the first unless it is seeded again.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::emit() {
  Particle p;
  p.life = std::max(0.f, spread(life_, lifeVar_));
  // The rates below divide by the lifespan, so a particle drawn with none is dropped. Its turn in
  // update is still used up, which lets the emission loop end.
  if (p.life <= 0) return;
  p.position = Vec2(spread(0, sourceVar_.x), spread(0, sourceVar_.y));
  p.size = std::max(0.f, spread(startSize_, startSizeVar_));
  // Change per second over the particle's own lifespan: from size 8 to 0 in 2 seconds is -4.
  p.deltaSize = (std::max(0.f, spread(endSize_, endSizeVar_)) - p.size) / p.life;
  const Color4F start(
      clamp01(spread(startColor_.r, startColorVar_.r)), clamp01(spread(startColor_.g, startColorVar_.g)),
      clamp01(spread(startColor_.b, startColorVar_.b)), clamp01(spread(startColor_.a, startColorVar_.a)));
  // Both ends are clamped before the difference is taken, so the fade runs between displayable
  // colours and reaches its end as the life runs out.
  const Color4F end(clamp01(spread(endColor_.r, endColorVar_.r)), clamp01(spread(endColor_.g, endColorVar_.g)),
                    clamp01(spread(endColor_.b, endColorVar_.b)), clamp01(spread(endColor_.a, endColorVar_.a)));
  p.color = start;
  p.deltaColor = Color4F((end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                         (end.a - start.a) / p.life);
  const float angle = spread(angle_, angleVar_) * kRadians;
  if (mode_ == Mode::kGravity) {
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * spread(speed_, speedVar_);
    p.radialAccel = spread(radialAccel_, radialAccelVar_);
    p.tangentialAccel = spread(tangentialAccel_, tangentialAccelVar_);
  } else {
    p.radius = std::max(0.f, spread(startRadius_, startRadiusVar_));
    p.deltaRadius = (spread(endRadius_, endRadiusVar_) - p.radius) / p.life;
    p.angle = angle;
    p.degreesPerSecond = spread(rotatePerSecond_, rotatePerSecondVar_) * kRadians;
    // Replaces the position drawn from the source variance: in radius mode the place follows from
    // angle and radius alone.
    p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  if (mode_ == Mode::kGravity) {
    const Vec2 radial = p.position.getNormalized();
    // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential(-radial.y, radial.x);
    // Velocity changes before position, so the new acceleration already counts in this frame's
    // movement.
    p.direction += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * dt;
    p.position += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    // Stops at the centre; a negative radius would bring the particle out on the opposite side.
    p.radius = std::max(0.f, p.radius + p.deltaRadius * dt);
    p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  p.size = std::max(0.f, p.size + p.deltaSize * dt);
  p.color = Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                    clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
}

void ParticleSystem::update(float dt) {
  if (dt <= 0) return;
  if (active_ && emissionRate_ > 0) {
    // Time is saved up and spent one interval per particle. At 50 per second the interval is 0.02,
    // so a frame of 0.05 emits two and carries 0.01 over.
    emitCounter_ += dt;
    const float interval = 1.f / emissionRate_;
    while (emitCounter_ > interval && static_cast<int>(particles_.size()) < maxParticles_) {
      emit();
      emitCounter_ -= interval;
    }
    if (emitCounter_ > interval) emitCounter_ = 0;  // at capacity: do not burst later
    elapsed_ += dt;
    // A negative duration never ends. Stopping ends emission only; the particles already out live
    // on below.
    if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
  }
  // Particles born in this call are moved here too, by the full dt.
  for (Particle& p : particles_) {
    p.life -= dt;
    if (p.life > 0) advance(p, dt);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.life <= 0; }),
                   particles_.end());
  // Comes last because leaving the parent may release the last reference to this node.
  if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

std::vector<float> ParticleSystem::particleDistances() const {
  std::vector<float> out;
  for (const Particle& p : particles_) out.push_back(p.position.length());
  return out;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  if (particles_.empty()) return;
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    const float h = p.size / 2;
    // Particle channels lie in 0 to 1 and the node's tint and opacity in 0 to 255, so the products
    // fit a byte: 0.5 of 255 is cut to 127.
    const Color4B c(uint8_t(p.color.r * color.r), uint8_t(p.color.g * color.g), uint8_t(p.color.b * color.b),
                    uint8_t(p.color.a * opacity));
    const int base = static_cast<int>(vertices_.size());
    // The quad stays upright in emitter space and the node's transform is applied per corner. The
    // lower corners get v = 1 and the upper ones v = 0.
    vertices_.push_back(Vertex{transform.apply(p.position + Vec2(-h, -h)), c, 0, 1});
    vertices_.push_back(Vertex{transform.apply(p.position + Vec2(h, -h)), c, 1, 1});
    vertices_.push_back(Vertex{transform.apply(p.position + Vec2(h, h)), c, 1, 0});
    vertices_.push_back(Vertex{transform.apply(p.position + Vec2(-h, h)), c, 0, 0});
    // Two triangles share the diagonal from the first to the third corner. The second particle
    // starts at 4 and adds 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()), blend_);
}

}  // namespace engine
