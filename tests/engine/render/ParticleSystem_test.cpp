/*
 * Runs ParticleSystem components inside a real Engine, frame by frame, and checks their particle
 * counts, positions and play state. The fixture gives each test its own engine; MakeEffect adds an
 * effect to that engine's first scene, the test changes its settings, and Run advances game time.
 * Expected numbers follow from simple arithmetic: an effect left as MakeEffect sets it up sends
 * out ten particles a second, and with lifetimes of 2 to 4 s none of them dies in a short run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReadFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"

namespace {

// Sixty of these make one second of game time, so the frame counts below read as sixtieths: 30
// frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An effect as designers set one up; the tests change what they look at.
  engine::ParticleSystem& MakeEffect(engine::Engine& in, const char* name = "Effect", std::uint32_t seed = 0) {
    // The first scene is reused, so several effects made in one test live side by side; a new
    // engine gets its scene here.
    engine::Scene& scene = in.scenes().empty() ? in.CreateScene("test") : *in.scenes().front();
    engine::GameObject& object = scene.CreateGameObject(name);
    object.SetActive(false);  // set up before it wakes, as a scene file would
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.SetStartSpeed({1, 3});
    effect.SetStartLifetime({2, 4});
    effect.SetStartSize({0.1f, 0.3f});
    effect.shape().type = engine::ParticleShapeType::Sphere;
    // A seed of 0 means that none is written, which leaves the choice to the engine.
    if (seed != 0) rendertest::ReadSceneValues(effect, {{"randomSeed", seed}});
    object.SetActive(true);
    return effect;
  }

  static void Run(engine::Engine& in, int frames, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) in.RunFrame(seconds);
  }

  // Returns copies, so a snapshot keeps its values while later frames move the particles.
  static std::vector<glm::vec3> Positions(const engine::ParticleSystem& effect) {
    std::vector<glm::vec3> positions;
    for (const auto& p : effect.particles()) positions.push_back(p.position);
    return positions;
  }

  // The fixed run seed makes effects without a seed of their own behave the same in each run of
  // the tests.
  engine::Engine engine{11};
};

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  engine::ParticleSystem& a = MakeEffect(engine, "A", 42);
  engine::ParticleSystem& b = MakeEffect(engine, "B", 42);
  engine::ParticleSystem& c = MakeEffect(engine, "C", 43);
  // 1.5 s gives about fifteen particles, and none has reached the shortest lifetime of 2 s.
  // Positions are compared exactly, so one differing random draw would show.
  Run(engine, 90);
  ASSERT_GT(a.particleCount(), 0);
  EXPECT_EQ(Positions(a), Positions(b));
  EXPECT_NE(Positions(a), Positions(c));
}

TEST_F(ParticleSystemTest, WithoutASeedTheRunsSeedDecides) {
  // The three engines differ only in their run seed; each gets one effect with the same name and
  // settings.
  engine::Engine first{5}, second{5}, other{6};
  auto& a = MakeEffect(first);
  auto& b = MakeEffect(second);
  auto& c = MakeEffect(other);
  Run(first, 30);
  Run(second, 30);
  Run(other, 30);
  EXPECT_EQ(a.seed(), b.seed());
  EXPECT_EQ(Positions(a), Positions(b));
  EXPECT_NE(a.seed(), c.seed());
}

TEST_F(ParticleSystemTest, RewindToZeroReplaysTheEffectExactly) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  Run(engine, 45);
  const std::vector<glm::vec3> firstRun = Positions(effect);
  ASSERT_FALSE(firstRun.empty());

  // What an upgrade does with its sparkle: clear, rewind, play.
  effect.Clear();
  // Simulating zero seconds puts the clock back to 0 and leaves the effect paused, which is why
  // the frames that follow send nothing out.
  effect.Simulate(0);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_TRUE(effect.isPaused());
  EXPECT_FLOAT_EQ(effect.time(), 0);
  Run(engine, 5);
  EXPECT_EQ(effect.particleCount(), 0);  // paused until played
  effect.Play();
  // The same 45 frames as in the first run. The positions match only if the random sequence starts
  // over along with the clock.
  Run(engine, 45);
  EXPECT_EQ(Positions(effect), firstRun);
}

TEST_F(ParticleSystemTest, SimulateRunsAheadAndPauses) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  // Advances the effect by a second without any engine frame.
  effect.Simulate(1.0f);
  EXPECT_TRUE(effect.isPaused());
  EXPECT_NEAR(effect.time(), 1.0f, 1e-4);
  EXPECT_EQ(effect.particleCount(), 10);  // ten a second
  const auto frozen = Positions(effect);
  Run(engine, 10);
  EXPECT_EQ(Positions(effect), frozen);
}

// One row of the table below; the expected count is rate * multiplier * frames / 60.
struct EmissionCase {
  const char* name;
  float rate;
  float multiplier;
  int frames;
  int expected;
};

class EmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, RateTimesMultiplierParticlesASecond) {
  const EmissionCase& c = GetParam();
  engine::ParticleSystem& effect = MakeEffect(engine);
  // Longer than any case runs, so the particles alive are all that were ever sent out.
  effect.SetStartLifetime(100);
  effect.emission().rateOverTime = c.rate;
  effect.emission().rateOverTimeMultiplier = c.multiplier;
  Run(engine, c.frames);
  EXPECT_EQ(effect.particleCount(), c.expected);
}

// FractionsAddUp sends out 3 / 60 = 0.05 of a particle a frame, so the remainder has to carry over
// between frames to reach 6 after 120. The names become part of the test names and must be unique,
// with letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Rates, EmissionTest,
                         ::testing::Values(EmissionCase{"Designed", 10, 1, 60, 10},
                                           EmissionCase{"RunningDust", 1, 10, 60, 10},
                                           EmissionCase{"DustAtRest", 1, 0, 60, 0},
                                           EmissionCase{"FractionsAddUp", 3, 1, 120, 6}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycle) {
  engine::ParticleSystem& confetti = MakeEffect(engine);
  confetti.SetStartLifetime(100);
  confetti.emission().rateOverTime = 0;
  // Each burst is a time within the cycle and a count. With the rate at 0, nothing else adds
  // particles.
  confetti.emission().bursts = {{0, 5}, {0.5f, 2}};
  confetti.SetDuration(1);
  Run(engine, 145);  // 2.42 s: bursts at 0, 0.5, 1, 1.5, 2
  // Three cycles have begun, but the burst at 2.5 s is still ahead, so 15 + 4 = 19.
  EXPECT_EQ(confetti.particleCount(), 5 * 3 + 2 * 2);

  engine::ParticleSystem& once = MakeEffect(engine, "Once");
  once.SetStartLifetime(100);
  once.emission().rateOverTime = 0;
  once.emission().bursts = {{0, 5}};
  once.SetDuration(1);
  once.SetLoop(false);
  // In 2.5 s a looping effect would have fired at 0, 1 and 2 s and reached 15.
  Run(engine, 150);
  EXPECT_EQ(once.particleCount(), 5);
}

TEST_F(ParticleSystemTest, EffectThatDoesNotLoopStopsOnceItsParticlesAreGone) {
  engine::ParticleSystem& puff = MakeEffect(engine);
  puff.SetLoop(false);
  puff.SetDuration(0.5f);
  puff.SetStartLifetime(0.25f);
  // At 0.33 s it is still sending out, and the newest particles are younger than 0.25 s.
  Run(engine, 20);
  EXPECT_TRUE(puff.isPlaying());
  EXPECT_GT(puff.particleCount(), 0);
  Run(engine, 30);  // 0.83 s: nothing sent out after 0.5 s lives past 0.75 s
  EXPECT_EQ(puff.particleCount(), 0);
  EXPECT_TRUE(puff.isStopped());
  EXPECT_FALSE(puff.IsAlive());
  puff.Play();
  // 0.17 s is enough for one particle at ten a second.
  Run(engine, 10);
  EXPECT_GT(puff.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsTheParticlesOutLiveOnAndStopWithClearRemovesThem) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  effect.SetStartLifetime(100);
  Run(engine, 60);
  // Without the argument only the emission ends. The long lifetime keeps age from changing the
  // count.
  effect.Stop();
  const int count = effect.particleCount();
  const auto before = Positions(effect);
  Run(engine, 60);
  EXPECT_EQ(effect.particleCount(), count);
  EXPECT_NE(Positions(effect), before);  // still flying
  effect.Stop(true);
  EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, GameTimeMovesItAndATimeScaleOfZeroFreezesIt) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  effect.SetStartLifetime(100);
  Run(engine, 30);
  engine.time().SetTimeScale(0);
  const auto frozen = Positions(effect);
  // Frames still run, but each adds no game time, so the effect's clock stays at 30 / 60 = 0.5 s.
  Run(engine, 30);
  EXPECT_EQ(Positions(effect), frozen);
  EXPECT_NEAR(effect.time(), 0.5f, 1e-4);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEffectAndLocalOnesFollowIt) {
  engine::ParticleSystem& dust = MakeEffect(engine, "Dust");
  dust.SetSimulationSpace(engine::ParticleSimulationSpace::World);
  // No speed and no radius put each particle exactly on the effect, so a difference in x can only
  // come from the simulation space.
  dust.SetStartSpeed(0);
  dust.SetStartLifetime(100);
  dust.shape().radius = 0;
  engine::ParticleSystem& glow = MakeEffect(engine, "Glow");
  glow.SetStartSpeed(0);
  glow.SetStartLifetime(100);
  glow.shape().radius = 0;
  Run(engine, 12);
  ASSERT_GT(dust.particleCount(), 0);
  ASSERT_GT(glow.particleCount(), 0);

  dust.transform().SetPosition({5, 0, 0});
  glow.transform().SetPosition({5, 0, 0});
  // No frame runs after the move. The dust's particle stays at the x where it was born, while the
  // glow's is placed through the transform as it is now.
  EXPECT_NEAR(dust.WorldPosition(dust.particles().front()).x, 0, 1e-6);
  EXPECT_NEAR(glow.WorldPosition(glow.particles().front()).x, 5, 1e-6);
}

TEST_F(ParticleSystemTest, ParticlesFallGrowAndFadeOverTheirLife) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  effect.SetStartSpeed(0);
  effect.SetStartLifetime(1);
  effect.SetStartSize(1);
  effect.SetGravityModifier(1);
  effect.shape().radius = 0;
  effect.emission().rateOverTime = 0;
  effect.Emit(1);
  // Set after the particle is out, so the growth and fade must apply to one already alive.
  rendertest::ReadSceneValues(effect, engine::Json{{"colorOverLifetime", true},
                                                   {"startColor", {1, 0, 0, 1}},
                                                   {"endColor", {0, 0, 1, 0}},
                                                   {"endSizeMultiplier", 3}});
  // Half of the 1 s lifetime: size goes from 1 towards 3 and stands at 2, red and alpha go from 1
  // towards 0 and stand at 0.5.
  Run(engine, 30);
  ASSERT_EQ(effect.particleCount(), 1);
  const engine::Particle& p = effect.particles().front();
  // With g near 9.8 the fall is 9.8 * 0.25 / 2, about 1.2; the bounds leave room for stepping
  // frame by frame.
  EXPECT_LT(p.position.y, -1.0f);  // about g t^2 / 2 after half a second
  EXPECT_GT(p.position.y, -1.5f);
  EXPECT_NEAR(p.size, 2, 1e-3);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
  // The 61st frame is clearly past the lifetime, so rounding in the summed frame times cannot
  // matter.
  Run(engine, 31);
  EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCrowd) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  effect.SetStartLifetime(100);
  effect.SetMaxParticles(7);
  // Ten frames at this rate would send out about 166 particles, far above the cap.
  effect.emission().rateOverTime = 1000;
  Run(engine, 10);
  EXPECT_EQ(effect.particleCount(), 7);
}

TEST_F(ParticleSystemTest, DeactivatingTheObjectClearsItAndActivatingPlaysItAgain) {
  engine::ParticleSystem& effect = MakeEffect(engine);
  Run(engine, 30);
  ASSERT_GT(effect.particleCount(), 0);
  effect.gameObject().SetActive(false);
  EXPECT_EQ(effect.particleCount(), 0);
  // An inactive effect must also leave the list the RenderWorld keeps, not just lose its
  // particles.
  EXPECT_TRUE(engine.System<engine::RenderWorld>().particleSystems().empty());
  effect.gameObject().SetActive(true);
  // Waking the object is enough; Play is not called.
  EXPECT_TRUE(effect.isPlaying());
  Run(engine, 30);
  EXPECT_GT(effect.particleCount(), 0);
}

}  // namespace
