/*
 * Checks the guide arrow that points a player towards a target in the shop: where it starts, when
 * it hides and which way it turns. The fixture rebuilds the scene description so that the guide
 * sits on a canvas, then opens the shop and keeps the camera and the canvas size. Tests choose a
 * point on the screen, turn it into a world position with that camera and hand it to StartWorking,
 * so the expected direction is known beforehand. The angle formula is also tested alone, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>

#include "PhaseFixture.h"

namespace pizzeria {
namespace {

// The screen-edge arrow on a canvas, under a camera that stays where it is (no
// camera controller, so the focus of StartWorking does not move it).
class NavigationTest : public PhaseFixture {
 protected:
  // All edits are made on the scene description before OpenShop, since the objects are built from
  // it.
  void SetUp() override {
    Json scene = GuidedShop(Json::array());
    Json& children = scene["objects"][0]["children"];
    Json guide;
    // Erasing returns the iterator to the next child, so the loop steps forward itself only when
    // nothing was erased.
    for (auto it = children.begin(); it != children.end();) {
      // Removes the second component by position, so this relies on the order in which the fixture
      // lists the camera's components.
      if ((*it)["name"] == "Camera") (*it)["components"].erase(1);
      if ((*it)["name"] == "Hub") {
        Json& fields = (*it)["components"][0]["fields"];
        // The camera controller was taken off the camera, so the hub must no longer name it. The
        // guide's path changes too, because it moves under the screen.
        fields.erase("cameraController");
        fields["_navigationController"] = "Shop/Screen/Guide";
      }
      if ((*it)["name"] == "Guide") {
        // Copied before the erase, which destroys the element the iterator points to.
        guide = *it;
        it = children.erase(it);
      } else {
        ++it;
      }
    }
    guide["components"].push_back({{"type", "RectTransform"}, {"fields", {{"sizeDelta", {80, 80}}}}});
    // Taken after the push_back above, because growing the component array can move its elements
    // and leave an earlier reference dangling.
    Json& fields = guide["components"][0]["fields"];
    fields["_canvas"] = "Shop/Screen";
    fields["_arrowImage"] = "Shop/Screen/Guide/Picture";
    fields["_tutorialTextObject"] = "Shop/Screen/Guide/Caption";
    if (!nameTheCharacter) fields.erase("_mainCharacterTransform");
    guide["children"][1]["components"].push_back({{"type", "RectTransform"}});
    // The guide is copied into the screen here, so every change to it has to come before this
    // line.
    children.push_back({{"name", "Screen"},
                        {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                        {"children", {guide}}});
    OpenShop(scene);
    guideObject = shop->Find("Shop/Screen/Guide");
    // Stops the setup here if the path is wrong, before the pointer is used below.
    ASSERT_NE(guideObject, nullptr);
    navigation = guideObject->GetComponent<NavigationController>();
    rect = guideObject->GetComponent<engine::RectTransform>();
    camera = shop->Find("Shop/Camera")->GetComponent<engine::Camera>();
    const engine::Rect area = shop->Find("Shop/Screen")->GetComponent<engine::RectTransform>()->rect();
    width = area.width;
    height = area.height;
  }

  // The world point seen at (x, y) canvas units from the centre of the screen.
  glm::vec3 WorldAt(float x, float y) const {
    // Shifts the origin from the centre to the corner and scales to 0..1. An x of 0 becomes 0.5
    // and width / 2 becomes 1, the right edge; an x of `width` gives 1.5, outside the view. The
    // point lies 10 units in front of the camera.
    return camera->ViewportToWorldPoint({(x + width / 2) / width, (y + height / 2) / height, 10});
  }
  bool OutOfSight() const {
    // Hiding moves the arrow to a fixed far position instead of switching it off, so an exact
    // comparison works.
    return rect->anchoredPosition() == glm::vec2(NavigationController::kOutOfSight, NavigationController::kOutOfSight);
  }
  // Brings angles from -360 up into 0..360, so -90 reads as 270 and can be compared with the
  // tables.
  float Turn() const { return std::fmod(guideObject->transform().eulerAngles().z + 360.0f, 360.0f); }

  // A HUD made from a template cannot name the shop's character.
  bool nameTheCharacter = true;
  engine::GameObject* guideObject = nullptr;
  NavigationController* navigation = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Camera* camera = nullptr;
  float width = 0;
  float height = 0;
};

TEST_F(NavigationTest, StartsAtTheCharactersScreenPointWithItsCaptionHidden) {
  const glm::vec3 character = camera->WorldToScreenPoint(shop->Find("Shop/Player")->transform().position());
  EXPECT_NEAR(rect->screenPosition().x, character.x, 1e-3f);
  EXPECT_NEAR(rect->screenPosition().y, character.y, 1e-3f);
  EXPECT_FALSE(Shown("Screen/Guide/Caption"));
  EXPECT_FALSE(navigation->isActive());
}

class NavigationOnATemplateTest : public NavigationTest {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp runs, because that is where the character's field is
    // removed from the scene.
    nameTheCharacter = false;
    NavigationTest::SetUp();
  }
};

// With the field gone, the guide has to find the player by way of the level and still start at the
// same screen point.
TEST_F(NavigationOnATemplateTest, StartsAtTheLevelsCharacterWhenNoneIsNamed) {
  const glm::vec3 character = camera->WorldToScreenPoint(shop->Find("Shop/Player")->transform().position());
  EXPECT_NEAR(rect->screenPosition().x, character.x, 1e-3f);
  EXPECT_NEAR(rect->screenPosition().y, character.y, 1e-3f);
}

TEST_F(NavigationTest, StartAndStopShowAndHideTheArrowAndTheCaption) {
  // The target lies half a screen beyond the right edge, so there is something to point at.
  navigation->StartWorking(WorldAt(width, 0), "TUTORIAL_CREATE_DOOR", 1, 0, 6, 0);
  EXPECT_TRUE(Shown("Screen/Guide/Picture"));
  EXPECT_TRUE(Shown("Screen/Guide/Caption"));
  // The text passed in is a key; the caption shows the wording looked up for it.
  EXPECT_EQ(Object("Screen/Guide/Caption").GetComponent<engine::Text>()->text(), "Build the door");
  navigation->StopWorking();
  EXPECT_FALSE(Shown("Screen/Guide/Picture"));
  EXPECT_FALSE(Shown("Screen/Guide/Caption"));
  EXPECT_FALSE(navigation->isActive());
}

// Where the target lies, in half screens from the centre (plus canvas units), and
// where the arrow then points: in degrees counter-clockwise from up, or hidden.
struct ArrowCase {
  const char* name;
  // A position is half screens plus canvas units: 1 and -111 mean 111 units inside the right edge,
  // and 2 and 0 mean half a screen beyond it.
  float halfWidths, extraX;
  float halfHeights, extraY;
  bool hidden;
  float turn;
  friend std::ostream& operator<<(std::ostream& out, const ArrowCase& c) { return out << c.name; }
};

class ArrowDirectionTest : public NavigationTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowDirectionTest, HidesWellInsideTheScreenAndPointsOtherwise) {
  const ArrowCase& c = GetParam();
  const float x = c.halfWidths * width / 2 + c.extraX;
  const float y = c.halfHeights * height / 2 + c.extraY;
  navigation->StartWorking(WorldAt(x, y), "TUTORIAL_CREATE_DOOR", 1, 0, 6, 0);
  // The arrow is placed during a frame, so one has to run between StartWorking and the checks.
  engine.RunFrame(kFrame);
  if (c.hidden) {
    EXPECT_TRUE(OutOfSight());
    return;
  }
  ASSERT_FALSE(OutOfSight());
  // Beside the character on the target's side, never over its feet or its middle.
  const glm::vec2 from = glm::vec2(rect->screenPosition()) - glm::vec2(navigation->figureCentre());
  // The arrow keeps a fixed distance from the middle of the figure, whatever the distance to the
  // target.
  EXPECT_NEAR(glm::length(from), navigation->clearRadius(), 1e-2f);
  // A dot product of two unit vectors above 0.9999 allows less than one degree between them.
  EXPECT_GT(glm::dot(glm::normalize(from), glm::normalize(glm::vec2(x, y))), 0.9999f);
  const engine::Rect shown = rect->ScreenRect();
  EXPECT_FALSE(shown.Contains(glm::vec2(navigation->firstPosition()))) << "the arrow hides the feet";
  EXPECT_FALSE(shown.Contains(glm::vec2(navigation->figureCentre()))) << "the arrow hides the figure";
  // Angles wrap at 360, so the shorter way round counts: a turn of 359.99 against an expected 0 is
  // off by 0.01, not by 359.99.
  const float off = std::fabs(Turn() - c.turn);
  EXPECT_LT(std::fmin(off, 360.0f - off), 0.05f) << "turned " << Turn();
}

// The rows at 111 and 109 units lie on either side of the margin: a target 111 units inside the
// edge hides the arrow, while one at 109 still shows it although the target is on the screen.
INSTANTIATE_TEST_SUITE_P(Targets, ArrowDirectionTest,
                         ::testing::Values(ArrowCase{"Centre", 0, 0, 0, 0, true, 0},
                                           ArrowCase{"JustInsideTheMargin", 1, -111, 0, 0, true, 0},
                                           ArrowCase{"JustInsideTheTopMargin", 0, 0, 1, -111, true, 0},
                                           ArrowCase{"WithinTheMarginOnTheRight", 1, -109, 0, 0, false, 270},
                                           ArrowCase{"WithinTheMarginAtTheBottom", 0, 0, -1, 109, false, 180},
                                           ArrowCase{"Right", 2, 0, 0, 0, false, 270},
                                           ArrowCase{"Up", 0, 0, 2, 0, false, 0},
                                           ArrowCase{"Left", -2, 0, 0, 0, false, 90},
                                           ArrowCase{"Down", 0, 0, -2, 0, false, 180}),
                         [](const auto& test) { return std::string(test.param.name); });

struct AngleCase {
  const char* name;
  float x, y;
  float turn;
  friend std::ostream& operator<<(std::ostream& out, const AngleCase& c) { return out << c.name; }
};

class PointerAngleTest : public ::testing::TestWithParam<AngleCase> {};

// The angle depends only on the offset to the target, so the static function needs no shop.
TEST_P(PointerAngleTest, TurnsTowardsTheTarget) {
  EXPECT_NEAR(NavigationController::PointerAngle(GetParam().x, GetParam().y), GetParam().turn, 1e-3f);
}

// Besides the eight main directions, two uneven slopes show that x and y are not swapped. (100,
// 173.2) lies 30 degrees clockwise from up, giving 330; (-173.2, -100) lies 30 degrees past left,
// giving 120.
INSTANTIATE_TEST_SUITE_P(Directions, PointerAngleTest,
                         ::testing::Values(AngleCase{"Up", 0, 500, 0}, AngleCase{"UpLeft", -300, 300, 45},
                                           AngleCase{"Left", -500, 0, 90}, AngleCase{"DownLeft", -300, -300, 135},
                                           AngleCase{"Down", 0, -500, 180}, AngleCase{"DownRight", 300, -300, 225},
                                           AngleCase{"Right", 500, 0, 270}, AngleCase{"UpRight", 300, 300, 315},
                                           AngleCase{"SteepUpRight", 100, 173.2051f, 330},
                                           AngleCase{"FlatDownLeft", -173.2051f, -100, 120}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pizzeria
