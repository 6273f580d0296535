// Doors opened by carriers' door rays, stairs, see-through walls and room triggers,
// in a small scene: the doors' counts of people, their poses and timings, and the
// triggers' reactions to the player alone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "game/characters/MainCharacter.h"
#include "game/props/BarDoorController.h"
#include "game/props/MainDoorController.h"
#include "game/props/RoomColliderController.h"
#include "game/props/SingleDoorController.h"
#include "game/props/WallController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::BarDoorController;
using pizzeria::DoorController;
using pizzeria::MainCharacter;
using pizzeria::MainDoorController;
using pizzeria::SingleDoorController;

// In seconds, and short so the tests run quickly. Door writes it into every door it builds, and
// Settle derives its waiting time from it.
constexpr float kDuration = 0.1f;
// Twenty units to the side, well clear of the door volumes and of the two-unit trigger boxes
// around the origin.
const glm::vec3 kAway{20, 0, 0};
// This and the next are the centres of the two door volumes, so a carrier placed there stands
// under exactly one of them.
const glm::vec3 kFront{0, 0, -1};
const glm::vec3 kBack{0, 0, 1};

// A door at the origin: its front volume ("DoorTag") at z -1, its back volume at z 1,
// both overhead where the door ray reaches; two leaves "Door/R" and "Door/L".
Json Door(const std::string& type, Json fields) {
  // Each box spans heights 2 to 3 and is two units wide and deep. The front one covers z -2 to 0
  // and the back one 0 to 2, so they meet at the doorway without overlapping. Its DoorHelper names
  // the component by the same type string the door is built with.
  auto volume = [&](const std::string& name, const std::string& tag, const glm::vec3& at) {
    Json o = Object(
        name, at,
        Json::array(
            {Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 2.5f, 0})}, {"size", Vec({2, 1, 2})}}),
             Component("DoorHelper", {{"_doorController", {{"object", "Door"}, {"component", type}}}})}));
    o["tag"] = tag;
    return o;
  };
  // Set here for every type, so a duration passed in by a test would be overwritten.
  fields["_animationDuration"] = kDuration;
  return Object("Door", {0, 0, 0}, Json::array({Component(type, fields)}),
                Json::array({Object("R", {1, 0, 0}), Object("L", {-1, 0, 0}), volume("Front", "DoorTag", kFront),
                             volume("Back", "DoorBackSideTag", kBack)}));
}

class DoorTest : public ShopFixture {
 protected:
  // Loads the scene at the end, so a test that needs more objects must add them before this call.
  // Both carriers start outside, five units apart, and two frames run before the first check.
  void Build(const std::string& type, Json fields) {
    Add(Door(type, std::move(fields)));
    Add(Carrier("A", kAway, 3));
    Add(Carrier("B", kAway + glm::vec3(0, 0, 5), 3));
    Load();
    RunFrames(2);
  }
  // Long enough for any move to arrive: three durations and a few frames.
  void Settle() { RunSeconds(3 * kDuration + 0.1); }
  // Places the carrier directly, with no path in between, then runs two frames so that the door
  // has reacted when the call returns.
  void Walk(const std::string& who, const glm::vec3& where) {
    Teleport(who, where);
    RunFrames(2);
  }
  engine::Transform& Leaf(const std::string& name) { return Find("Door/" + name).transform(); }
};

TEST_F(DoorTest, ASlidingDoorStaysOpenUntilTheLastPersonHasLeft) {
  Build("MainDoorController", {{"doorR", "Door/R"},
                               {"doorL", "Door/L"},
                               {"doorROpenScale", Vec({0.1f, 1, 1})},
                               {"doorRCloseScale", Vec({1, 1, 1})},
                               {"doorLOpenScale", Vec({0.1f, 1, 1})},
                               {"doorLCloseScale", Vec({1, 1, 1})}});
  // The count of people should go 0, 1, 2, 1, 0 in this test, and the door may close only at the
  // last step.
  auto& door = Get<MainDoorController>("Door");
  EXPECT_EQ(door.doorType(), pizzeria::DoorType::SlidingDoor);
  EXPECT_TRUE(door.IsClose());

  Walk("A", kFront);
  EXPECT_TRUE(door.isOpening());
  EXPECT_EQ(door.currentPeople(), 1);
  // The second person stands in the other volume, so people on both sides have to go into one
  // count.
  Walk("B", kBack);
  EXPECT_EQ(door.currentPeople(), 2) << "the second person is counted";
  Settle();
  // The 0.1 second move has long ended after Settle's 0.4 seconds, so the state and the leaf scale
  // can be checked at their end values.
  EXPECT_TRUE(door.IsOpen());
  EXPECT_NEAR(Leaf("R").localScale().x, 0.1f, 1e-4f);

  Walk("A", kAway);
  EXPECT_EQ(door.currentPeople(), 1);
  EXPECT_FALSE(door.isOpening()) << "a person leaving stops the opening";
  // Waiting longer than a full move gives a wrongly started closing time to show.
  Settle();
  EXPECT_TRUE(door.IsOpen()) << "but the door does not close on the one still inside";

  Walk("B", kAway + glm::vec3(0, 0, 5));
  Settle();
  EXPECT_EQ(door.currentPeople(), 0);
  EXPECT_TRUE(door.IsClose());
  EXPECT_NEAR(Leaf("L").localScale().x, 1.0f, 1e-4f);
}

TEST_F(DoorTest, ASecondPersonInASlidingDoorwayStartsNoSecondOpening) {
  Build("MainDoorController", {{"doorR", "Door/R"},
                               {"doorL", "Door/L"},
                               {"doorROpenScale", Vec({0.1f, 1, 1})},
                               {"doorLOpenScale", Vec({0.1f, 1, 1})}});
  auto& door = Get<MainDoorController>("Door");
  Walk("A", kFront);
  RunFrames(3);
  // Five frames have passed since the person arrived. The two asserts that follow make sure the
  // leaf is really between closed (1) and open (0.1), as the later comparison means nothing at
  // either end.
  const float partway = Leaf("R").localScale().x;
  ASSERT_LT(partway, 1.0f);
  ASSERT_GT(partway, 0.1f);
  // A second opening would restart the move's clock and slow the leaves down.
  Walk("B", kBack);
  RunFrames(1);
  // Walk has already run two frames, so this reads the leaf three frames after partway.
  const float oneFrameLater = Leaf("R").localScale().x;
  Walk("B", kAway + glm::vec3(0, 0, 5));
  Walk("A", kAway);
  Settle();
  EXPECT_TRUE(door.IsClose());
  // The scale shrinks towards 0.1 while opening, so a smaller value means the leaf kept moving.
  EXPECT_LT(oneFrameLater, partway);
}

TEST_F(DoorTest, ASingleDoorTurnsToItsOpenAngleAndBack) {
  Build("SingleDoorController", {{"Door", "Door/R"}, {"DoorOpen", -90}, {"DoorClosed", 0}});
  auto& door = Get<SingleDoorController>("Door");
  Walk("A", kBack);
  Settle();
  EXPECT_TRUE(door.IsOpen());
  // The open angle of -90 is read back as 270, because the yaw is reported between 0 and 360.
  EXPECT_NEAR(Leaf("R").eulerAngles().y, 270.0f, 0.01f);
  Walk("A", kAway);
  Settle();
  EXPECT_TRUE(door.IsClose());
}

struct BarCase {
  const char* name;
  // The volume person A enters first, which decides the way the leaves swing.
  glm::vec3 from;
  float right, left;  // the leaves' world yaw when open, 0 to 360
};

// Takes the door scene from DoorTest and runs the same test once for each side.
class BarDoorTest : public DoorTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarDoorTest, OpensAwayFromTheSideAPersonComesFrom) {
  Build("BarDoorController", {{"DoorR", "Door/R"}, {"DoorL", "Door/L"}, {"DoorOpen", 30}, {"DoorClosed", 0}});
  auto& door = Get<BarDoorController>("Door");
  // A has to arrive first and alone. The second person goes to the opposite volume while the move
  // is still running, which would change the expected angles if the side were chosen again.
  Walk("A", GetParam().from);
  // Someone coming from the other side while it opens does not swing it round.
  Walk("B", GetParam().from.z < 0 ? kBack : kFront);
  Settle();
  EXPECT_TRUE(door.IsOpen());
  // A move stops as soon as both leaves are within a hundredth of a degree.
  EXPECT_NEAR(Leaf("R").eulerAngles().y, GetParam().right, 0.05f);
  EXPECT_NEAR(Leaf("L").eulerAngles().y, GetParam().left, 0.05f);

  // Both people have to leave, since either one would hold the door open.
  Walk("A", kAway);
  Walk("B", kAway + glm::vec3(0, 0, 5));
  Settle();
  EXPECT_TRUE(door.IsClose());
}

// From the front: DoorR to -90 (270) and DoorL to 270; from the back: 30 and -90 (270).
INSTANTIATE_TEST_SUITE_P(Sides, BarDoorTest,
                         ::testing::Values(BarCase{"Front", kFront, 270, 270}, BarCase{"Back", kBack, 30, 270}),
                         [](const auto& test) { return std::string(test.param.name); });

// The player, whose speed rescales the doors' durations.
Json Player(const glm::vec3& at) {
  // The flag goes into the fields of the first component, so this depends on Carrier listing the
  // character component first.
  Json player = Carrier("Player", at, 3, "PlayerTag", "MainCharacter");
  player["components"][0]["fields"]["_isMainCharacter"] = true;
  return player;
}

TEST_F(DoorTest, TheDurationFollowsThePlayersSpeed) {
  // Has to come before Build, which loads the scene; the door then finds the player by the name in
  // _mainCharacter.
  Add(Player(kAway + glm::vec3(0, 0, 10)));
  Build("MainDoorController", {{"doorR", "Door/R"}, {"doorL", "Door/L"}, {"_mainCharacter", "Player"}});
  auto& door = Get<MainDoorController>("Door");
  auto& player = Get<MainCharacter>("Player");
  // Fixes the starting speed, so that the halving and the return below are measured from the
  // normal one.
  ASSERT_FLOAT_EQ(player.GetSpeed(), MainCharacter::_firstMovementSpeed);

  player.IncreaseSpeed(true, false);
  Walk("A", kFront);
  // The carrier opens the door while the player stands far off, so the duration follows the
  // player's speed whoever walks in: 0.1 becomes 0.05 seconds.
  EXPECT_FLOAT_EQ(door.animationDuration(), kDuration / 2) << "the jetpack's doubled speed halves the door time";
  // Empties the doorway, so the next Walk is a new arrival after the speed has changed.
  Walk("A", kAway);

  player.IncreaseSpeed(false, false);
  Walk("A", kFront);
  EXPECT_FLOAT_EQ(door.animationDuration(), kDuration) << "the normal speed restores it";
}

// ---- stairs, walls and rooms: they answer the player only

class PropTriggerTest : public ShopFixture {
 protected:
  // The box goes in front of the given components and reaches from the ground to height 2, so a
  // character teleported to the object's position is inside it. The components come by value, so
  // the caller's array stays unchanged.
  static Json Trigger(const std::string& name, const glm::vec3& at, Json components) {
    components.insert(
        components.begin(),
        Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({2, 2, 2})}}));
    return Object(name, at, std::move(components));
  }
};

TEST_F(PropTriggerTest, AWallTurnsSeeThroughWhileThePlayerIsBehindIt) {
  Add(Trigger("Wall", {0, 0, 0},
              Json::array({Component("Animator", {{"controller", BoolController({"isCharacterInvisible"})}}),
                           Component("WallController")})));
  Add(Player(kAway));
  Add(Carrier("Guest", kAway + glm::vec3(0, 0, 5), 3));
  Load();
  RunFrames(2);
  auto& animator = Get<engine::Animator>("Wall");
  // The guest enters first and stays, so the flag can only turn true because of the player and
  // must fall again while the guest is still inside.
  Teleport("Guest", {0, 0, 0});
  RunFrames(3);
  EXPECT_FALSE(animator.GetBool("isCharacterInvisible")) << "only the player makes the wall see-through";
  Teleport("Player", {0, 0, 0});
  RunFrames(3);
  EXPECT_TRUE(animator.GetBool("isCharacterInvisible"));
  Teleport("Player", kAway);
  RunFrames(3);
  EXPECT_FALSE(animator.GetBool("isCharacterInvisible"));
}

TEST_F(PropTriggerTest, StairsCarryThePlayerToTheTopOnce) {
  Add(Trigger("Stairs", {0, 0, 0}, Json::array({Component("StairsController", {{"_targetPosition", "Top"}})})));
  Add(Object("Top", {0, 2, 4}));
  Add(Player(kAway));
  Load();
  RunFrames(2);
  auto& player = Get<MainCharacter>("Player");
  // Three frames are enough for the trigger to start the climb, which is asserted before the
  // second entry is tried.
  Teleport("Player", {0, 0, 0});
  RunFrames(3);
  ASSERT_TRUE(player.isClimbing());
  // Walking in again during the climb starts no second one.
  Teleport("Player", kAway);
  RunFrames(1);
  // One frame outside and then a return makes this a real second entry, slightly off the first
  // spot.
  Teleport("Player", {0, 0, 0.2f});
  RunSeconds(MainCharacter::kClimbSeconds + 0.1);
  EXPECT_FALSE(player.isClimbing());
  const glm::vec3 at = player.transform().position();
  // Top stands at height 2 and z 4. Reaching it despite the two teleports shows that the first
  // climb carried on to its target.
  EXPECT_NEAR(at.y, 2, 0.05f);
  EXPECT_NEAR(at.z, 4, 0.1f);
}

TEST_F(PropTriggerTest, ARoomWithoutItsModalDoesNothing) {
  // No modal is given in the fields, so the reference stays null, which is checked before the
  // player goes in.
  Add(Trigger("Room", {0, 0, 0}, Json::array({Component("RoomColliderController", {{"roomType", 1}})})));
  Add(Player(kAway));
  Load();
  RunFrames(2);
  EXPECT_EQ(Get<pizzeria::RoomColliderController>("Room").upgradeModalObject(), nullptr);
  Teleport("Player", {0, 0, 0});
  RunFrames(3);
  // Leaving is tried as well as entering, since both can reach for the modal; the empty error list
  // then covers the two.
  Teleport("Player", kAway);
  RunFrames(3);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
