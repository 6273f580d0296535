#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::RaycastFilter;
using engine::RaycastHit;

namespace {

// A lane along +x with, in order, a trigger zone at x = 2, a car at x = 4 and a
// wall at x = 6, all one unit wide and two high; a door volume hangs over the
// origin above head height.
class RaycastTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  PhysicsWorld& physics = engine.System<PhysicsWorld>();

  RaycastTest() {
    Box("Zone", {2, 0, 0}, {1, 2, 1}, "Server", true);
    Box("Car", {4, 0, 0}, {1, 2, 1}, "CarTag", false);
    Box("Wall", {6, 0, 0}, {1, 2, 1}, "Untagged", false).SetLayer(4);
    Box("Door", {0, 2, 0}, {2, 1.5f, 1}, "DoorTag", true);
  }

  GameObject& Box(const char* name, glm::vec3 at, glm::vec3 size, const char* tag, bool trigger) {
    GameObject& object = scene.CreateGameObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.center = {0, size.y / 2, 0};
    box.isTrigger = trigger;
    return object;
  }
};

RaycastFilter Tagged(const char* tag) {
  RaycastFilter filter;
  filter.tag = tag;
  return filter;
}
RaycastFilter SolidOnly() {
  RaycastFilter filter;
  filter.hitTriggers = false;
  return filter;
}
RaycastFilter OnLayers(std::uint32_t mask) {
  RaycastFilter filter;
  filter.layerMask = mask;
  return filter;
}

struct RayCase {
  const char* name;
  glm::vec3 origin;
  glm::vec3 direction;
  float length;
  RaycastFilter filter;
  const char* expected;  // name of the object hit, "" for none
  float distance;
};

class RayCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitsTheNearestMatchingCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = physics.Raycast(c.origin, c.direction, hit, c.length, c.filter);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found) << c.name << " hit " << (hit.gameObject() ? hit.gameObject()->name() : "?");
    return;
  }
  ASSERT_TRUE(found) << c.name;
  EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
  EXPECT_EQ(hit.tag, hit.gameObject()->tag()) << c.name;
  EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 0.02f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Raycast, RayCases,
    ::testing::Values(
        RayCase{"first along the lane", {0, 1, 0}, {1, 0, 0}, 10, {}, "Zone", 1.5f},
        RayCase{"tag filter skips the zone", {0, 1, 0}, {1, 0, 0}, 10, Tagged("CarTag"), "Car", 3.5f},
        RayCase{"triggers ignored", {0, 1, 0}, {1, 0, 0}, 10, SolidOnly(), "Car", 3.5f},
        RayCase{"too short", {0, 1, 0}, {1, 0, 0}, 1.4f, {}, "", 0},
        RayCase{"layer mask skips the car's layer", {5, 1, 0}, {1, 0, 0}, 10, OnLayers(1u << 0), "", 0},
        RayCase{"layer mask takes the wall's layer", {5, 1, 0}, {1, 0, 0}, 10, OnLayers(1u << 4), "Wall", 0.5f},
        RayCase{"over the boxes", {0, 2.5f, 0}, {1, 0, 0}, 10, Tagged("CarTag"), "", 0},
        RayCase{"starting inside the car misses it", {4, 1, 0}, {1, 0, 0}, 10, Tagged("CarTag"), "", 0},
        RayCase{"any direction length", {0, 1, 0}, {3, 0, 0}, 10, Tagged("CarTag"), "Car", 3.5f},
        RayCase{"backwards", {8, 1, 0}, {-1, 0, 0}, 10, {}, "Wall", 1.5f},
        // The carriers' door check: up from one unit over the feet, three long.
        RayCase{"door overhead", {0.5f, 1, 0.2f}, {0, 1, 0}, 3, {}, "Door", 1},
        RayCase{"door beside", {1.2f, 1, 0}, {0, 1, 0}, 3, {}, "", 0},
        RayCase{"door out of reach", {0, -3, 0}, {0, 1, 0}, 3, {}, "", 0},
        RayCase{"inside the door volume", {0, 2.5f, 0}, {0, 1, 0}, 3, {}, "Door", 0},
        RayCase{"door tag wanted inside the zone", {2, 1, 0}, {0, 1, 0}, 3, Tagged("DoorTag"), "", 0},
        RayCase{"zone underfoot is met going up from inside", {2, 1, 0}, {0, 1, 0}, 3, {}, "Zone", 0}),
    [](const auto& test) {
      std::string name = test.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(RaycastTest, RaycastAllListsEverythingNearestFirst) {
  auto hits = physics.RaycastAll({0, 1, 0}, {1, 0, 0}, 10);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Zone");
  EXPECT_EQ(hits[1].gameObject()->name(), "Car");
  EXPECT_EQ(hits[2].gameObject()->name(), "Wall");
  EXPECT_EQ(hits[1].normal, glm::vec3(-1, 0, 0));
}

TEST_F(RaycastTest, QueriesSeeObjectsMovedEarlierInTheFrame) {
  engine.RunFrame(1.0 / 60);
  scene.Find("Car")->transform().SetPosition({3, 0, 0});
  physics.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 10, Tagged("CarTag")));
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
}

TEST_F(RaycastTest, AHitOutlivesItsColliderSafely) {
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 10, Tagged("CarTag")));
  engine.DestroyImmediate(*hit.gameObject());
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.tag, "CarTag");
}

TEST_F(RaycastTest, OverlapPointFindsTheVolumesOverAPlaceOnTheFloor) {
  auto found = physics.OverlapPoint({0.2f, 0, 0});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Door");
  EXPECT_TRUE(physics.OverlapPoint({0.2f, 0, 0}, SolidOnly()).empty());
  EXPECT_TRUE(physics.OverlapPoint({10, 0, 0}).empty());
}

TEST_F(RaycastTest, TurnedBoxesAndSpheresHaveTheirOwnOutline) {
  GameObject& turned = Box("Turned", {0, 0, 5}, {4, 2, 0.5f}, "Untagged", false);
  turned.transform().SetEulerAngles({0, 90, 0});  // now long along z, thin along x
  GameObject& ball = scene.CreateGameObject("Ball");
  ball.transform().SetPosition({0, 1, -5});
  ball.AddComponent<engine::SphereCollider>().radius = 1;
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({-3, 1, 6.5f}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.gameObject()->name(), "Turned");
  EXPECT_NEAR(hit.distance, 2.75f, 0.02f);
  ASSERT_TRUE(physics.Raycast({0, 1, -9}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.gameObject()->name(), "Ball");
  EXPECT_NEAR(hit.distance, 3, 0.02f);
}

}  // namespace
