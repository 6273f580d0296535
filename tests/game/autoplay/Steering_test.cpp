#include <vector>

#include <gtest/gtest.h>

#include "AutoplayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/JoystickFinger.h"
#include "game/autoplay/PathFollower.h"

namespace autoplaytest {
namespace {

struct Wall {
  glm::vec3 at;
  glm::vec3 size;
};

struct SteeringCase {
  const char* name;
  std::vector<Wall> walls;
  glm::vec3 start;
  glm::vec3 target;
  bool goesAround;  // the straight line is blocked: the walk needs corners
  // Pads the walk keeps off (the character's collider never touches them).
  std::vector<engine::FloorBounds> keepOut = {};
};

class SteeringTest : public AutoplayFixture, public ::testing::WithParamInterface<SteeringCase> {
 protected:
  // Follows the planned walk with the finger after every frame, as the bot does;
  // returns the seconds it took to arrive, or -1.
  double WalkTo(pizzeria::PathFollower& path, pizzeria::JoystickFinger& finger, glm::vec3 target, double limit,
                const std::vector<Wall>& walls, const std::vector<engine::FloorBounds>& keepOut = {}) {
    path.SetKeepOut(keepOut);
    path.Plan(CharacterPosition(), target);
    const double start = Now();
    while (Now() - start < limit) {
      RunFrames(1);
      const glm::vec3 at = CharacterPosition();
      for (const Wall& wall : walls) {
        // The character's middle never enters a wall.
        const bool inside =
            std::abs(at.x - wall.at.x) < wall.size.x / 2 && std::abs(at.z - wall.at.z) < wall.size.z / 2;
        EXPECT_FALSE(inside) << "inside the wall at " << wall.at.x << ", " << wall.at.z;
        if (inside) return -1;
      }
      for (const engine::FloorBounds& pad : keepOut) {
        const engine::FloorBounds touched = pad.Expanded(0.3f);  // the character's radius
        const bool onPad = at.x > touched.min.x && at.x < touched.max.x && at.z > touched.min.y && at.z < touched.max.y;
        EXPECT_FALSE(onPad) << "on the pad at " << pad.min.x << ", " << pad.min.y;
        if (onPad) return -1;
      }
      const glm::vec2 direction = path.Direction(at, 0.15f);
      finger.Steer(direction);
      if (direction == glm::vec2(0, 0)) return Now() - start;
    }
    return -1;
  }
};

TEST_P(SteeringTest, ReachesTheTargetThroughTheJoystickOnly) {
  const SteeringCase& c = GetParam();
  AddFloor();
  for (size_t i = 0; i < c.walls.size(); ++i) AddWall("Wall" + std::to_string(i), c.walls[i].at, c.walls[i].size);
  AddPlayer(c.start);
  Start(false);
  RunFrames(2);

  pizzeria::PathFollower path(engine);
  pizzeria::JoystickFinger finger(engine);
  const double took = WalkTo(path, finger, c.target, 30, c.walls, c.keepOut);
  ASSERT_GE(took, 0) << "the character stopped at " << CharacterPosition().x << ", " << CharacterPosition().z;
  EXPECT_LT(Flat(CharacterPosition(), c.target), 0.2f);
  EXPECT_TRUE(path.complete());
  EXPECT_EQ(path.corners().size() > 2, c.goesAround || !c.keepOut.empty());
  // The joystick's base is where the bot's finger came down.
  EXPECT_EQ(pizzeria::InputController::Instance->touchStart(), finger.anchor());

  // Lifting the finger stops the character in the next frame.
  finger.Lift();
  RunFrames(1);
  const glm::vec3 stopped = CharacterPosition();
  RunFrames(30);
  EXPECT_LT(Flat(CharacterPosition(), stopped), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SteeringTest,
    ::testing::Values(
        SteeringCase{"OpenFloor", {}, {-4, 0, -4}, {4, 0, 3}, false},
        // A wall across the middle with a gap at its right end.
        SteeringCase{"WallBetween", {{{-1, 0, 0}, {12, 2, 0.6f}}}, {0, 0, -5}, {0, 0, 5}, true},
        // A pocket open away from the start: in round the back.
        SteeringCase{"Pocket",
                     {{{0, 0, -1.5f}, {4, 2, 0.4f}}, {{-2, 0, 0}, {0.4f, 2, 3.4f}}, {{2, 0, 0}, {0.4f, 2, 3.4f}}},
                     {0, 0, -5},
                     {0, 0, 0},
                     true},
        // Two staggered walls: a zigzag.
        SteeringCase{"Zigzag", {{{-2, 0, -2}, {12, 2, 0.5f}}, {{2, 0, 2}, {12, 2, 0.5f}}}, {0, 0, -6}, {0, 0, 6}, true},
        // Pads on the straight line are walked round, one after the other.
        SteeringCase{"PadsOnTheWay",
                     {},
                     {0, 0, -6},
                     {0, 0, 6},
                     false,
                     {{{-0.9f, -3.9f}, {0.9f, -2.1f}}, {{-0.5f, 1}, {1.3f, 2.8f}}}},
        // A pad beside a wall: round its open side.
        SteeringCase{"PadAgainstAWall",
                     {{{-3.2f, 0, 0}, {4, 2, 0.5f}}},
                     {-0.5f, 0, -5},
                     {-0.5f, 0, 5},
                     true,
                     {{{-1.4f, -2}, {0.4f, -0.2f}}}}),
    [](const ::testing::TestParamInfo<SteeringCase>& test) { return std::string(test.param.name); });

TEST_F(AutoplayFixture, WithoutANavigationMeshTheWalkIsAStraightLine) {
  AddPlayer({-3, 0, -3});
  Start(false);
  pizzeria::PathFollower path(engine);
  path.Plan(CharacterPosition(), {3, 0, 3});
  ASSERT_EQ(path.corners().size(), 1u);
  EXPECT_EQ(path.corners().front(), glm::vec3(3, 0, 3));
  const glm::vec2 direction = path.Direction(CharacterPosition(), 0.15f);
  EXPECT_NEAR(direction.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(direction.y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(AutoplayFixture, AnUnreachableTargetEndsAtTheNearestReachablePoint) {
  AddFloor();
  // A closed box round the target.
  AddWall("Back", {0, 0, 2}, {3, 2, 0.4f});
  AddWall("Front", {0, 0, -2}, {3, 2, 0.4f});
  AddWall("Left", {-1.5f, 0, 0}, {0.4f, 2, 4.4f});
  AddWall("Right", {1.5f, 0, 0}, {0.4f, 2, 4.4f});
  AddPlayer({0, 0, -6});
  Start(false);
  std::vector<glm::vec3> corners;
  bool complete = true;
  ASSERT_TRUE(
      engine.System<engine::NavigationWorld>().CalculatePath(CharacterPosition(), {0, 0, 0}, {}, corners, &complete));
  EXPECT_FALSE(complete);
  // The walk ends outside the box, beside the side walls, which are the nearest to the
  // target (2 units from it, the wall's outer face plus the mesh's margin).
  EXPECT_NEAR(std::abs(corners.back().x), 2.0f, 0.1f);
  EXPECT_NEAR(corners.back().z, 0.0f, 0.1f);
}

// A panel can open under the resting thumb in the frame its touch lands (an upgrade
// room's modal as the owner steps onto the carpet) and take the touch: lifting the
// thumb on the panel's button clicked it (an advertisement button paused the game).
// A button the finger was put on to click still clicks.
TEST_F(AutoplayFixture, AThumbLiftedOffAPanelThatOpenedUnderItClicksNothing) {
  AddFloor();
  AddPlayer({0, 0, 0});
  Json panel = Object("Panel", {0, 0, 0},
                      Json::array({Component("RectTransform", {{"anchorMin", {0.1, 0.1}}, {"anchorMax", {0.9, 0.9}}}),
                                   Component("Image"), Component("Button")}));
  panel["active"] = false;
  Add(Object("Screen", {0, 0, 0}, Json::array({Component("Canvas"), Component("RectTransform")}),
             Json::array({panel})));
  Start(false);
  int clicks = 0;
  Get<engine::Button>("Screen/Panel").onClick().AddListener([&clicks] { ++clicks; });
  pizzeria::JoystickFinger finger(engine);

  finger.Steer({0, 1});
  Find("Screen/Panel").SetActive(true);
  RunFrames(3);
  finger.Lift();
  RunFrames(2);
  EXPECT_EQ(clicks, 0);

  const glm::vec2 middle = engine.System<engine::UiSystem>().screenSize() / 2.0f;
  finger.PressAt(middle);
  RunFrames(2);
  finger.Lift();
  RunFrames(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace autoplaytest
