/*
 * Moves a character among boxes and checks where it ends and which collision flags it reports.
 * Most cases share one fixture: a table entry may first rearrange the scene, then a single Move is
 * made and its result compared. Other tests repeat the move over many frames, watch a trigger pad
 * notice the character, and switch the character off. The last test leaves the character aside and
 * pushes a rigid body against a wall, where the results come from engine steps and not from Move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TriggerRecorder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using engine::BoxCollider;
using engine::CharacterMotion;
using engine::CollisionFlags;
using engine::GameObject;

namespace {

// A character of radius 0.5 at the origin; a wall whose near face is the plane x = 1.
class CharacterTest : public ::testing::Test {
 public:
  // Declaration order matters here: scene and player come from what stands above them, and wall is
  // made by calling Box, which uses scene.
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  GameObject& player = scene.CreateGameObject("Player");
  CharacterMotion& motion = player.AddComponent<CharacterMotion>();
  GameObject& wall = Box("Wall", {1.5f, 0, 0}, {1, 3, 20});

  CharacterTest() { engine.RunFrame(1.0 / 60); }

  GameObject& Box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    // The position is the foot of the box, so the beam placed at y = 2.5 with height 1 fills y
    // from 2.5 to 3.5 and leaves the space below it free.
    box.center = {0, size.y / 2, 0};
    box.isTrigger = trigger;
    return object;
  }
  glm::vec3 position() const { return player.transform().position(); }
};

// The move is an offset, while the expected value is a position in the world. The two look alike
// in many cases because the character starts at the origin.
struct MoveCase {
  const char* name;
  std::function<void(CharacterTest&)> arrange;
  glm::vec3 move;
  glm::vec3 expected;
  CollisionFlags flags;
};

class Moves : public CharacterTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, EndWhereTheWallsAllow) {
  const MoveCase& c = GetParam();
  // Most arrange steps add or change a box without running a frame, so Move has to see the scene
  // as it is at the moment of the call.
  if (c.arrange) c.arrange(*this);
  const CollisionFlags flags = motion.Move(c.move);
  EXPECT_NEAR(position().x, c.expected.x, 0.02f) << c.name;
  // Height is compared far more tightly than x and z, because walls may leave a small gap sideways
  // but must not lift or lower the character at all.
  EXPECT_NEAR(position().y, c.expected.y, 1e-5f) << c.name;
  EXPECT_NEAR(position().z, c.expected.z, 0.02f) << c.name;
  EXPECT_EQ(flags, c.flags) << c.name;
}

// The wall's face is at x = 1 and the character's radius is 0.5, so its centre stops at 0.5. Sides
// is expected only where something blocked the move; the part of the move along the wall is kept,
// as in {2, 0, 2} ending at {0.5, 0, 2}.
INSTANTIATE_TEST_SUITE_P(
    CharacterMotion, Moves,
    ::testing::Values(
        MoveCase{"free", nullptr, {-1, 0, 2}, {-1, 0, 2}, CollisionFlags::None},
        MoveCase{"straight into the wall stops at it", nullptr, {3, 0, 0}, {0.5f, 0, 0}, CollisionFlags::Sides},
        MoveCase{"slanting into the wall slides along it", nullptr, {2, 0, 2}, {0.5f, 0, 2}, CollisionFlags::Sides},
        MoveCase{"along the wall",
                 [](CharacterTest& test) {
                   // Brings the character up against the wall first. The move that is checked runs
                   // along the wall, and merely touching it must not be reported as a collision.
                   test.motion.Move({0.5f, 0, 0});
                 },
                 {0, 0, 3},
                 {0.5f, 0, 3},
                 CollisionFlags::None},
        MoveCase{"a long move cannot pass a thin wall",
                 [](CharacterTest& test) {
                   // The near face is at -3 + 0.025 = -2.975, which puts the centre near -2.475;
                   // the expected -2.465 differs by 0.01, within the tolerance. The move is 40
                   // long and the wall 0.05 thick, so testing only the end position would miss it.
                   test.Box("Thin", {-3, 0, 0}, {0.05f, 3, 20});
                 },
                 {-40, 0, 0},
                 {-2.465f, 0, 0},
                 CollisionFlags::Sides},
        MoveCase{"into a corner",
                 [](CharacterTest& test) {
                   // The back wall's near face is at z = 1.5 - 0.5 = 1, so z stops at 0.5 just as
                   // x does. Sliding off one wall must not push the character into the other.
                   test.Box("Back", {0, 0, 1.5f}, {20, 3, 1});
                 },
                 {2, 0, 2},
                 {0.5f, 0, 0.5f},
                 CollisionFlags::Sides},
        MoveCase{"triggers are walked through",
                 [](CharacterTest& test) {
                   test.Box("Zone", {-2, 0, 0}, {1, 3, 1}, true);
                 },
                 {-4, 0, 0},
                 {-4, 0, 0},
                 CollisionFlags::None},
        MoveCase{"a low step is walked over",
                 [](CharacterTest& test) {
                   // The step is 0.2 high and does not block, yet the expected height stays 0: the
                   // character passes without being raised onto it.
                   test.Box("Step", {-2, 0, 0}, {1, 0.2f, 1});
                 },
                 {-4, 0, 0},
                 {-4, 0, 0},
                 CollisionFlags::None},
        MoveCase{"a beam overhead is walked under",
                 [](CharacterTest& test) {
                   test.Box("Beam", {-2, 2.5f, 0}, {1, 1, 1});
                 },
                 {-4, 0, 0},
                 {-4, 0, 0},
                 CollisionFlags::None},
        MoveCase{"layers that do not meet pass",
                 [](CharacterTest& test) {
                   // The pair is switched off for layers 0 and 6; the player was never given a
                   // layer and is on 0.
                   test.wall.SetLayer(6);
                   test.engine.System<engine::PhysicsWorld>().SetLayersMeet(0, 6, false);
                 },
                 {3, 0, 0},
                 {3, 0, 0},
                 CollisionFlags::None},
        MoveCase{"a disabled wall is no wall",
                 [](CharacterTest& test) { test.wall.GetComponent<BoxCollider>()->SetEnabled(false); },
                 {3, 0, 0},
                 {3, 0, 0},
                 CollisionFlags::None},
        MoveCase{"height is moved as asked", nullptr, {0, 1.5f, 0}, {0, 1.5f, 0}, CollisionFlags::None},
        MoveCase{"a wall that turned solid around it pushes it out",
                 [](CharacterTest& test) {
                   // The table's right face is at -0.8 + 0.5 = -0.3, while the character reaches
                   // to -0.5, an overlap of 0.2. As a trigger the table leaves the character where
                   // it is; once solid, even a move of zero has to push it out to x = 0.2 and
                   // report Sides.
                   auto& table = *test.Box("Table", {-0.8f, 0, 0}, {1, 1, 1}, true).GetComponent<BoxCollider>();
                   test.engine.RunFrame(1.0 / 60);
                   table.isTrigger = false;
                 },
                 {0, 0, 0},
                 {0.2f, 0, 0},
                 CollisionFlags::Sides}),
    [](const auto& test) {
      std::string name = test.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(CharacterTest, MovesEveryFrameWithoutEverEnteringTheWall) {
  // The player's loop: a direction times speed times the frame time.
  for (int frame = 0; frame < 120; ++frame) {
    // Each frame asks for 2.55 / 60 = 0.0425 in x, so the wall at 0.5 is reached after about 12
    // frames and the rest slide along it. In z the 120 frames add up to about 1.53 if nothing is
    // lost, hence the check for more than 1 below.
    motion.Move(glm::vec3(1, 0, 0.3f) * 2.55f * static_cast<float>(1.0 / 60));
    engine.RunFrame(1.0 / 60);
    ASSERT_LE(position().x, 0.5f + 1e-3f) << "frame " << frame;
  }
  EXPECT_NEAR(position().x, 0.5f, 0.02f);
  EXPECT_GT(position().z, 1.0f);
}

TEST_F(CharacterTest, IsAMoverForTriggers) {
  GameObject& pad = Box("Pad", {-2, 0, 0}, {1, 0.1f, 1}, true);
  auto& log = pad.AddComponent<TriggerRecorder>();
  motion.Move({-2, 0, 0});
  // A frame of exactly one fixed step lets physics run once, so enter and stay are each recorded a
  // single time.
  engine.RunFrame(engine::Time::kFixedDeltaTime);
  EXPECT_EQ(log.Take(), (TriggerRecorder::Events{"enter Player", "stay Player"}));
  // The character does not leave the pad; being disabled alone must end the overlap. The second
  // Take returns just the exit, so the first one must have emptied the record.
  motion.SetEnabled(false);
  engine.RunFrame(engine::Time::kFixedDeltaTime);
  EXPECT_EQ(log.Take(), (TriggerRecorder::Events{"exit Player"}));
}

TEST_F(CharacterTest, ADisabledCharacterMovesWithoutCollision) {
  motion.SetEnabled(false);
  // The wall fills x from 1 to 2, so ending at 3 means the character went right through it.
  motion.Move({3, 0, 0});
  EXPECT_NEAR(position().x, 3, 1e-5f);
}

TEST(Rigidbody, ADynamicBodyIsStoppedByAWallAndWritesItsTransform) {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  GameObject& wall = scene.CreateGameObject("Wall");
  wall.transform().SetPosition({3, 0, 0});
  wall.AddComponent<BoxCollider>().size = {1, 4, 10};
  GameObject& crate = scene.CreateGameObject("Crate");
  crate.transform().SetPosition({0, 0.5f, 0});
  auto& body = crate.AddComponent<engine::Rigidbody>();
  crate.AddComponent<BoxCollider>().size = {1, 1, 1};
  body.velocity = {5, 0, 0};
  for (int step = 0; step < 50; ++step) engine.RunFrame(engine::Time::kFixedDeltaTime);
  // The wall's near face is at 3 - 0.5 = 2.5 and the crate is 0.5 deep on that side, so its centre
  // rests at 2.0. The scene has no floor, so the unchanged height checked next also means the
  // crate did not fall.
  EXPECT_NEAR(crate.transform().position().x, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 0.5f);
  EXPECT_NEAR(crate.transform().position().z, 0, 1e-4f);

  // Setting its transform teleports it; MovePosition moves it within one step.
  crate.transform().SetPosition({-5, 0.5f, 0});
  // Any speed left over would carry the crate away from -5 in the step that follows, and the check
  // would no longer show the teleport alone.
  body.velocity = {0, 0, 0};
  engine.RunFrame(engine::Time::kFixedDeltaTime);
  EXPECT_NEAR(crate.transform().position().x, -5, 1e-4f);
  body.MovePosition({-4, 0.5f, 1});
  engine.RunFrame(engine::Time::kFixedDeltaTime);
  EXPECT_NEAR(crate.transform().position().x, -4, 1e-3f);
  EXPECT_NEAR(crate.transform().position().z, 1, 1e-3f);
}

}  // namespace
