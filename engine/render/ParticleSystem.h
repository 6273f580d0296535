#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/FloatRange.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleEmission.h"
#include "engine/render/ParticleShape.h"
#include "engine/render/ParticleSimulationSpace.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// A particle effect (a puff, dust, confetti, an upgrade sparkle). It plays for
// `duration` seconds, or over and over when looping, sending out particles by its
// emission and shape; each particle flies at its start speed under gravity × the
// modifier, grows or shrinks towards endSizeMultiplier and, with colorOverLifetime,
// turns from its start colour to endColor, until its lifetime is over.
//
// The simulation is headless and deterministic: each effect draws from a random
// sequence of its own, seeded by `randomSeed` or, when that is 0, by one draw from
// the engine's Random when the effect is created. Simulate(0) rewinds it to the start
// of that sequence, so a rewound effect replays exactly. RenderWorld moves every
// enabled effect on once a frame by the frame's game time.
class ParticleSystem : public Component {
 public:
  // Starts from the beginning when stopped; goes on when paused.
  void Play();
  // Freezes the effect and its particles.
  void Pause();
  // Stops sending out particles; those out live on unless `clear`.
  void Stop(bool clear = false);
  // Removes every live particle.
  void Clear();
  // Rewinds (with `restart`), then runs `seconds` at once and pauses: Simulate(0)
  // leaves the effect at its very start, empty and ready to Play.
  void Simulate(float seconds, bool restart = true);
  // Sends out `count` particles now, whether or not it plays.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing and still within its duration (always, when looping).
  bool isEmitting() const;
  // Emitting or with particles still out.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  glm::vec3 WorldPosition(const Particle& particle) const;

  ParticleEmission& emission() { return emission_; }
  const ParticleEmission& emission() const { return emission_; }
  ParticleShape& shape() { return shape_; }
  const ParticleShape& shape() const { return shape_; }

  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return looping_; }
  void SetLoop(bool looping) { looping_ = looping; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  const FloatRange& startLifetime() const { return startLifetime_; }
  void SetStartLifetime(const FloatRange& seconds) { startLifetime_ = seconds; }
  const FloatRange& startSpeed() const { return startSpeed_; }
  void SetStartSpeed(const FloatRange& speed) { startSpeed_ = speed; }
  const FloatRange& startSize() const { return startSize_; }
  void SetStartSize(const FloatRange& size) { startSize_ = size; }
  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  float gravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
  ParticleSimulationSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(ParticleSimulationSpace space) { simulationSpace_ = space; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
  // The seed of this effect's random sequence (set once it exists).
  std::uint32_t seed() const { return seed_; }

  // Moves the effect on by `seconds` (RenderWorld calls it every frame).
  void Step(float seconds);
  // Moves only the clock and the playing state on, with no particles out: for runs
  // that draw nothing. A non-looping effect stops at the end of its duration.
  void StepUndrawn(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<ParticleSystem>& t);

 private:
  enum class State { Stopped, Playing, Paused };

  void Restart();
  void Advance(float seconds);
  void Spawn();
  void FireBursts(double from, double to);

  // Scene values.
  float duration_ = 5;
  bool looping_ = true;
  bool playOnAwake_ = true;
  bool useUnscaledTime_ = false;
  FloatRange startLifetime_{5};
  FloatRange startSpeed_{5};
  FloatRange startSize_{1};
  Color startColor_{1, 1, 1, 1};
  bool colorOverLifetime_ = false;
  Color endColor_{1, 1, 1, 0};
  float endSizeMultiplier_ = 1;
  float gravityModifier_ = 0;
  ParticleSimulationSpace simulationSpace_ = ParticleSimulationSpace::Local;
  int maxParticles_ = 1000;
  ParticleEmission emission_;
  ParticleShape shape_;
  std::uint32_t randomSeed_ = 0;

  // Simulated state.
  State state_ = State::Stopped;
  double elapsed_ = 0;  // since the last restart
  float pendingEmission_ = 0;
  std::uint32_t seed_ = 0;
  Random random_;
  std::vector<Particle> particles_;
};

}  // namespace engine
