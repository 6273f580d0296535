/*
 * Moves, emits and retires the particles of one effect. Step and Simulate both feed Advance, which
 * ages the live particles, sends out new ones through Emit and Spawn, then works out size and
 * colour from age. A clock, a carried fraction of a particle and a play state link one step to the
 * next. StepUndrawn keeps the clock going without particles. Awake settles the seed that a
 * restarting Simulate uses to replay the same random sequence.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
const glm::vec3 kGravity(0, -9.81f, 0);
// Simulate runs long spans in steps no longer than this, as a frame loop would.
constexpr float kSimulateStep = 0.02f;
// More cycles than this in one step (a tiny looping effect after a long hitch) are skipped.
constexpr int kMaximumCyclesPerStep = 100;

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Uniform z and a uniform angle spread directions evenly over the sphere; the max keeps rounding
// from handing sqrt a negative number.
glm::vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2 * kPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

// A seed of 0 asks for a drawn one, kept in seed_ so that Simulate can return to it.
void ParticleSystem::Awake() {
  seed_ = randomSeed_ != 0 ? randomSeed_ : static_cast<std::uint32_t>(random().Range(1, INT_MAX));
  random_.Seed(seed_);
}

void ParticleSystem::OnEnable() {
  engine().System<RenderWorld>().Add(*this);
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
  engine().System<RenderWorld>().Remove(*this);
}

void ParticleSystem::Restart() {
  elapsed_ = 0;
  pendingEmission_ = 0;
}

// From Paused the clock carries on where it was; only from Stopped does it start again.
void ParticleSystem::Play() {
  if (state_ == State::Stopped) Restart();
  state_ = State::Playing;
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

// Without `clear`, the live particles fly on and die of age, because Step still advances a stopped
// effect.
void ParticleSystem::Stop(bool clear) {
  state_ = State::Stopped;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Simulate(float seconds, bool restart) {
  if (restart) {
    Clear();
    Restart();
    random_.Seed(seed_);
  } else if (state_ == State::Stopped) {
    Restart();
  }
  state_ = State::Playing;
  // An infinite span would never count down to zero, so non-finite input counts as no time.
  float left = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  while (left > 0) {
    const float step = std::min(left, kSimulateStep);
    Advance(step);
    left -= step;
  }
  state_ = State::Paused;
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && (looping_ || elapsed_ < duration_); }

// With a duration of 5 and 12 seconds elapsed, a looping effect reports 2 and any other reports 5.
float ParticleSystem::time() const {
  if (duration_ <= 0) return 0;
  if (looping_) return static_cast<float>(std::fmod(elapsed_, static_cast<double>(duration_)));
  return static_cast<float>(std::min(elapsed_, static_cast<double>(duration_)));
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace_ == ParticleSimulationSpace::World ? particle.position
                                                            : transform().TransformPoint(particle.position);
}

void ParticleSystem::Step(float seconds) {
  if (state_ == State::Paused || !(seconds > 0) || !std::isfinite(seconds)) return;
  Advance(seconds);
}

// Drops the live particles and moves only the clock, so rate emission and bursts that fall in this
// span are lost, not made up later.
void ParticleSystem::StepUndrawn(float seconds) {
  if (state_ == State::Paused || !(seconds > 0) || !std::isfinite(seconds)) return;
  particles_.clear();
  if (state_ != State::Playing) return;
  elapsed_ += seconds;
  if (!looping_ && elapsed_ >= duration_) state_ = State::Stopped;
}

void ParticleSystem::Advance(float dt) {
  // The particles already out move on first; those sent out now start fresh.
  glm::vec3 gravity = kGravity * gravityModifier_;
  // Local particles turn with the effect, so gravity is turned the opposite way to keep pulling
  // down in the world.
  if (simulationSpace_ == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (state_ == State::Playing) {
    const double before = elapsed_;
    const double after = elapsed_ + dt;
    // A one-shot effect emits only up to its end: with a duration of 5, a step from 4.9 to 5.1
    // counts 0.1 seconds.
    const double emitUntil = looping_ ? after : std::min(after, static_cast<double>(duration_));
    if (emission_.enabled && emitUntil > before) {
      const float rate = std::max(0.0f, emission_.rateOverTime * emission_.rateOverTimeMultiplier);
      // The fraction left over is carried on: a rate of 10 at 0.02 seconds a step adds 0.2, about
      // one particle every fifth step. Rounding down each step alone would emit none.
      pendingEmission_ += rate * static_cast<float>(emitUntil - before);
      const int count = static_cast<int>(std::floor(pendingEmission_));
      pendingEmission_ -= static_cast<float>(count);
      Emit(count);
    }
    if (emission_.enabled) FireBursts(before, after);
    elapsed_ = after;
    // Past its duration the effect stays Playing, though no longer emitting, until its last
    // particle is gone.
    if (!looping_ && elapsed_ >= duration_ && particles_.empty()) state_ = State::Stopped;
  }

  // Runs after emission, so particles born in this step get their size and colour at age 0.
  for (Particle& p : particles_) {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.size = p.startSize * (1 + (endSizeMultiplier_ - 1) * t);
    p.color = colorOverLifetime_ ? Lerp(p.startColor, endColor_, t) : p.startColor;
  }
}

void ParticleSystem::FireBursts(double from, double to) {
  if (emission_.bursts.empty() || duration_ <= 0) return;
  // A burst at time b fires when a cycle's b falls in [from, to): a burst at 0 fires on
  // the very first step.
  const double cycle = duration_;
  // A step can straddle cycles. With a cycle of 2 and a burst at 0.5, going from 3.9 to 4.6 checks
  // cycles 1 and 2: 2.5 is too early, 4.5 fires.
  long first = looping_ ? static_cast<long>(std::floor(from / cycle)) : 0;
  const long last = looping_ ? static_cast<long>(std::floor(to / cycle)) : 0;
  first = std::max(first, last - kMaximumCyclesPerStep);
  for (long n = first; n <= last; ++n) {
    for (const ParticleBurst& burst : emission_.bursts) {
      if (burst.time < 0 || burst.time >= duration_) continue;
      const double at = static_cast<double>(n) * cycle + burst.time;
      if (at >= from && at < to) Emit(burst.count);
    }
  }
}

// Particles beyond maxParticles_ are dropped, not queued for later.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Particle p;
  // The floor keeps the lifetime above zero, since age is divided by it.
  p.lifetime = std::max(startLifetime_.Draw(random_), 1e-4f);
  const float speed = startSpeed_.Draw(random_);
  p.startSize = p.size = startSize_.Draw(random_);
  p.startColor = p.color = startColor_;

  glm::vec3 position(0), direction(0, 1, 0);
  switch (shape_.type) {
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      direction = RandomDirection(random_);
      if (shape_.type == ParticleShapeType::Hemisphere) direction.y = std::abs(direction.y);
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly; a draw
      // of 0.125 lands at half the radius.
      position = direction * (shape_.radius * std::cbrt(random_.Value()));
      break;
    }
    case ParticleShapeType::Cone: {
      // The further out on the disc a particle starts, the more it leans outwards.
      const glm::vec2 onDisc = random_.InsideUnitCircle();
      const float out = glm::length(onDisc);
      position = glm::vec3(onDisc.x, 0, onDisc.y) * shape_.radius;
      const float lean = glm::radians(shape_.angle) * out;
      // At the very centre there is no outward direction to normalise, and the lean is almost nil,
      // so the particle flies straight up.
      const glm::vec2 outwards = out > 1e-6f ? onDisc / out : glm::vec2(0);
      direction = glm::vec3(outwards.x * std::sin(lean), std::cos(lean), outwards.y * std::sin(lean));
      break;
    }
    case ParticleShapeType::Box:
      position = glm::vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
                 shape_.boxSize;
      break;
  }
  // World particles are placed through the transform once, at birth, so later moves of the effect
  // leave them alone. The direction is only rotated, so scale doesn't change the speed.
  if (simulationSpace_ == ParticleSimulationSpace::World) {
    position = transform().TransformPoint(position);
    direction = transform().rotation() * direction;
  }
  p.position = position;
  p.velocity = direction * speed;
  particles_.push_back(p);
}

// Only the settings are registered; the play state, clock and live particles are not.
void ParticleSystem::RegisterFields(FieldTable<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration_);
  t.Field("looping", &ParticleSystem::looping_);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake_);
  t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime_);
  t.Field("startLifetime", &ParticleSystem::startLifetime_);
  t.Field("startSpeed", &ParticleSystem::startSpeed_);
  t.Field("startSize", &ParticleSystem::startSize_);
  t.Field("startColor", &ParticleSystem::startColor_);
  t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
  t.Field("endColor", &ParticleSystem::endColor_);
  t.Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier_);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier_);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace_);
  t.Field("maxParticles", &ParticleSystem::maxParticles_);
  t.Field("emission", &ParticleSystem::emission_);
  t.Field("shape", &ParticleSystem::shape_);
  t.Field("randomSeed", &ParticleSystem::randomSeed_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem)
