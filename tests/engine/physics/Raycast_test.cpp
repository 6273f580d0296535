/*
 * Checks the ray and point queries of PhysicsWorld, first in scenes small enough to work out by
 * hand, then in a random crowd. A fixed lane of boxes serves the table of single rays and the
 * tests of lists, filters, moves and deletion. A second table changes one collider at run time and
 * casts the same ray before and after. The last part builds seeded random worlds and demands that
 * two ways of searching, picked by the scan limit, agree exactly on rays and on trigger callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TriggerRecorder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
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
  // Both references are taken from engine, so engine must stay declared above them: members are
  // initialised in declaration order.
  engine::Scene& scene = engine.CreateScene("test");
  PhysicsWorld& physics = engine.System<PhysicsWorld>();

  // The zone spans x 1.5 to 2.5, the car 3.5 to 4.5, the wall 5.5 to 6.5, and the door y 2 to 3.5
  // over x -1 to 1. The distances expected in the tests are read off these faces, so moving a box
  // means reworking them.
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
    // Raising the box by half its height puts its base at the object's position: two high at y = 0
    // covers y 0 to 2.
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
  // A row that expects nothing ends here, so its distance is not looked at. The message names what
  // was hit by mistake.
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found) << c.name << " hit " << (hit.gameObject() ? hit.gameObject()->name() : "?");
    return;
  }
  ASSERT_TRUE(found) << c.name;
  EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
  EXPECT_EQ(hit.tag, hit.gameObject()->tag()) << c.name;
  EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
  // The direction is normalised because a row may give it any length: {3, 0, 0} still means 3.5
  // units to the car.
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 0.02f) << c.name;
}

// Rays along the lane start at y = 1, half way up the boxes. Length 1.4 ends short of the zone's
// face at 1.5. From x = 5 only the wall is ahead, so mask bit 0 finds nothing and bit 4 finds it
// at 5.5 - 5 = 0.5. A level ray starting inside the car passes it by, while an upward ray starting
// inside a volume meets it at distance 0. The door's underside is at y = 2: 1 unit up from y = 1,
// but out of reach for 3 units from y = -3.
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
      // GoogleTest wants unique names made of letters, digits and underscores, so "too short"
      // becomes too_short, and rows must differ in more than punctuation. The cast is there
      // because std::isalnum is undefined for a negative char.
      std::string name = test.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// With no filter the trigger zone is listed along with the solid boxes. The car's normal points
// back along the ray, toward -x.
TEST_F(RaycastTest, RaycastAllListsEverythingNearestFirst) {
  auto hits = physics.RaycastAll({0, 1, 0}, {1, 0, 0}, 10);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Zone");
  EXPECT_EQ(hits[1].gameObject()->name(), "Car");
  EXPECT_EQ(hits[2].gameObject()->name(), "Wall");
  EXPECT_EQ(hits[1].normal, glm::vec3(-1, 0, 0));
}

// The car moves after the frame has run, and SyncTransforms is the only step between the move and
// the ray. At x = 3 its near face is at 2.5 instead of 3.5.
TEST_F(RaycastTest, QueriesSeeObjectsMovedEarlierInTheFrame) {
  engine.RunFrame(1.0 / 60);
  scene.Find("Car")->transform().SetPosition({3, 0, 0});
  physics.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 10, Tagged("CarTag")));
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
}

// The hit's reference notices that its collider is gone: it tests false and gameObject() gives
// null. The tag is kept apart from it, so it can still be read.
TEST_F(RaycastTest, AHitOutlivesItsColliderSafely) {
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 10, Tagged("CarTag")));
  engine.DestroyImmediate(*hit.gameObject());
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.tag, "CarTag");
}

// The point is at y = 0 and the door starts at y = 2, so height plays no part here; x and z
// decide. The door is a trigger, so the solid-only filter leaves nothing.
TEST_F(RaycastTest, OverlapPointFindsTheVolumesOverAPlaceOnTheFloor) {
  auto found = physics.OverlapPoint({0.2f, 0, 0});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Door");
  EXPECT_TRUE(physics.OverlapPoint({0.2f, 0, 0}, SolidOnly()).empty());
  EXPECT_TRUE(physics.OverlapPoint({10, 0, 0}).empty());
}

// Turned, the box covers z 3 to 7 and x -0.25 to 0.25, so the ray at z = 6.5 meets it after 3 -
// 0.25 = 2.75; unturned it would end at z = 5.25 and be missed. The ball's near side is at z = -6,
// 3 units from -9.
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

TEST_F(RaycastTest, AnIgnoredObjectAndWhatHangsUnderItAreLookedPast) {
  GameObject& zone = *scene.Find("Zone");
  GameObject& child = scene.CreateGameObject("Child");
  child.SetParent(&zone, false);
  child.transform().SetLocalPosition({1, 0, 0});  // at x = 3, before the car
  auto& box = child.AddComponent<BoxCollider>();
  // This box covers x 2.75 to 3.25, in front of the car's face at 3.5, so the car comes first only
  // if ignoring the zone also drops its child.
  box.size = {0.5f, 2, 1};
  box.center = {0, 1, 0};
  RaycastFilter notTheZone;
  notTheZone.ignore = &zone;
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 10, notTheZone));
  EXPECT_EQ(hit.gameObject()->name(), "Car");
  auto hits = physics.RaycastAll({0, 1, 0}, {1, 0, 0}, 10, notTheZone);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].gameObject()->name(), "Wall");
  // Ignoring the child leaves its parent in sight.
  RaycastFilter notTheChild;
  notTheChild.ignore = &child;
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 10, notTheChild));
  EXPECT_EQ(hit.gameObject()->name(), "Zone");
}

// A field that shapes a collider, changed at run time while the object stands
// still, moves the surface a ray meets at the next query.
struct ReshapeCase {
  const char* name;
  std::function<engine::Collider&(GameObject&)> add;  // the collider, its near face 1 unit from the ray's origin
  // Gets the collider as its base type. A row that casts it down must be paired with the add
  // function that makes that type, since static_cast does not check.
  std::function<void(engine::Collider&)> reshape;
  float distance;  // to the near face afterwards
};

class Reshapes : public ::testing::TestWithParam<ReshapeCase> {};

// Each starting shape has its near surface at x = -1, so the first ray, from x = -3, must measure
// 2. That shows the collider was in place before the change. Then just the shape is altered and a
// frame run before the same ray is cast again.
TEST_P(Reshapes, TheNextRayMeetsTheNewShape) {
  const ReshapeCase& c = GetParam();
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  GameObject& object = scene.CreateGameObject("Shape");
  object.transform().SetPosition({0, 0, 0});
  engine::Collider& collider = c.add(object);
  engine.RunFrame(1.0 / 60);
  const glm::vec3 origin{-3, 1, 0};
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(origin, {1, 0, 0}, hit, 10)) << c.name;
  EXPECT_NEAR(hit.distance, 2, 0.02f) << c.name;
  c.reshape(collider);
  engine.RunFrame(1.0 / 60);
  ASSERT_TRUE(physics.Raycast(origin, {1, 0, 0}, hit, 10)) << c.name;
  EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
}

engine::Collider& AddBox(GameObject& o) {
  auto& box = o.AddComponent<BoxCollider>();
  box.size = {2, 2, 2};
  box.center = {0, 1, 0};
  return box;
}
engine::Collider& AddSphere(GameObject& o) {
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  sphere.radius = 1;
  sphere.center = {0, 1, 0};
  return sphere;
}
engine::Collider& AddCapsule(GameObject& o) {
  auto& capsule = o.AddComponent<engine::CapsuleCollider>();
  capsule.radius = 1;
  capsule.height = 4;
  capsule.center = {0, 1, 0};
  return capsule;
}
engine::Collider& AddCharacter(GameObject& o) {
  auto& body = o.AddComponent<engine::CharacterMotion>();
  body.radius = 1;
  return body;
}

// The distance is 3 minus the shape's reach toward -x. A box 4 wide reaches 2 and gives 1; moving
// the center by 0.5 cuts the reach from 1 to 0.5 and gives 2.5. An upright capsule reaches its
// radius, but lying along x it reaches half its height: 4 gives 3 - 2 = 1, and 3 gives 3 - 1.5 =
// 1.5.
INSTANTIATE_TEST_SUITE_P(
    Raycast, Reshapes,
    ::testing::Values(ReshapeCase{"box size", AddBox,
                                  [](auto& c) {
                                    static_cast<BoxCollider&>(c).size = {4, 2, 2};
                                  },
                                  1},
                      ReshapeCase{"box center", AddBox,
                                  [](auto& c) {
                                    c.center = {0.5f, 1, 0};
                                  },
                                  2.5f},
                      ReshapeCase{"sphere radius", AddSphere,
                                  [](auto& c) { static_cast<engine::SphereCollider&>(c).radius = 1.5f; }, 1.5f},
                      ReshapeCase{"capsule radius", AddCapsule,
                                  [](auto& c) { static_cast<engine::CapsuleCollider&>(c).radius = 0.5f; }, 2.5f},
                      ReshapeCase{"capsule lying along x", AddCapsule,
                                  [](auto& c) {
                                    static_cast<engine::CapsuleCollider&>(c).direction = engine::CapsuleDirection::X;
                                  },
                                  1},
                      ReshapeCase{"capsule height while lying", AddCapsule,
                                  [](auto& c) {
                                    auto& capsule = static_cast<engine::CapsuleCollider&>(c);
                                    capsule.direction = engine::CapsuleDirection::X;
                                    capsule.height = 3;
                                  },
                                  1.5f},
                      ReshapeCase{"character radius", AddCharacter,
                                  [](auto& c) { static_cast<engine::CharacterMotion&>(c).radius = 0.25f; }, 2.75f}),
    [](const auto& test) {
      std::string name = test.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A busy world of every kind of collider, some of them moving, built and moved
// the same way from the same seed.
struct BusyWorld {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  // The one source of chance for building and stirring. Two worlds stay alike only while they make
  // the same draws in the same order, so no draw may depend on the scan limit.
  std::mt19937 random{7};
  std::vector<GameObject*> objects;
  std::vector<GameObject*> movers;

  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  explicit BusyWorld(std::size_t scanLimit) {
    physics.SetScanLimit(scanLimit);
    for (int i = 0; i < 160; ++i) {
      GameObject& object = scene.CreateGameObject("Object " + std::to_string(i));
      object.SetTag(Chance(0.5f) ? "A" : "B");
      object.SetLayer(static_cast<int>(random() % 4));
      // Chance is tested first, so the draw is made even for the first object. Parents come from
      // objects already made, so no cycle can arise.
      if (Chance(0.15f) && !objects.empty()) object.SetParent(objects[random() % objects.size()], false);
      object.transform().SetLocalPosition({Uniform(-10, 10), Uniform(-0.5f, 1), Uniform(-10, 10)});
      object.transform().SetLocalEulerAngles({0, Uniform(0, 360), 0});
      engine::Collider* collider = nullptr;
      switch (random() % 4) {
        case 0: {
          auto& box = object.AddComponent<BoxCollider>();
          box.size = {Uniform(0.2f, 3), Uniform(0.5f, 3), Uniform(0.2f, 3)};
          collider = &box;
          break;
        }
        case 1: {
          auto& sphere = object.AddComponent<engine::SphereCollider>();
          sphere.radius = Uniform(0.2f, 1.5f);
          collider = &sphere;
          break;
        }
        case 2: {
          auto& capsule = object.AddComponent<engine::CapsuleCollider>();
          capsule.radius = Uniform(0.2f, 0.8f);
          capsule.height = Uniform(1, 4);
          capsule.direction = static_cast<engine::CapsuleDirection>(random() % 3);
          collider = &capsule;
          break;
        }
        default: collider = &object.AddComponent<engine::CharacterMotion>(); break;
      }
      collider->center = {Uniform(-0.5f, 0.5f), Uniform(0, 1.5f), Uniform(-0.5f, 0.5f)};
      collider->isTrigger = Chance(0.3f);
      // Bodies go only on objects without a parent, and a child uses up no draw here.
      if (!object.parent() && Chance(0.2f)) {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.bodyType = Chance(0.5f) ? engine::RigidbodyType::Dynamic : engine::RigidbodyType::Kinematic;
        body.velocity = {Uniform(-2, 2), 0, Uniform(-2, 2)};
      }
      if (Chance(0.3f)) movers.push_back(&object);
      objects.push_back(&object);
    }
  }

  // Moves, turns, walks, reshapes and relayers some of the movers, then runs a frame.
  void Stir() {
    for (GameObject* mover : movers) {
      mover->transform().SetPosition(mover->transform().position() + glm::vec3(Uniform(-1, 1), 0, Uniform(-1, 1)));
      if (Chance(0.3f)) mover->transform().SetEulerAngles({0, Uniform(0, 360), 0});
      // The component is looked up before Chance, so movers without it use up no draw. Worlds
      // built alike skip the same draws and stay in step.
      if (auto* motion = mover->GetComponent<engine::CharacterMotion>(); motion && Chance(0.5f)) {
        motion->Move({Uniform(-1, 1), 0, Uniform(-1, 1)});
      }
      if (auto* box = mover->GetComponent<BoxCollider>(); box && Chance(0.3f)) box->size.x *= 1.5f;
      if (auto* collider = mover->GetComponent<engine::Collider>(); collider && Chance(0.05f)) {
        collider->isTrigger = !collider->isTrigger;
      }
      if (Chance(0.1f)) mover->SetLayer(static_cast<int>(random() % 4));
    }
    engine.RunFrame(1.0 / 30);
  }
};

// The pass over the packed boxes and the walk of Box2D's tree find the same hits
// in the same order.
TEST(PhysicsScan, RaysFindWhatTheTreeFinds) {
  BusyWorld world(0);
  auto randomFilter = [&] {
    RaycastFilter filter;
    // Objects sit on layers 0 to 3, so the 16 masks are the subsets of those, the empty one
    // included.
    if (world.Chance(0.3f)) filter.layerMask = static_cast<std::uint32_t>(world.random() % 16);
    filter.hitTriggers = world.Chance(0.6f);
    if (world.Chance(0.2f)) filter.tag = world.Chance(0.5f) ? "A" : "B";
    if (world.Chance(0.2f)) filter.ignore = world.objects[world.random() % world.objects.size()];
    return filter;
  };
  auto randomDirection = [&] {
    switch (world.random() % 4) {
      case 0: return glm::vec3(0, 1, 0);
      case 1: return glm::vec3(0, -1, 0);
      case 2: return glm::vec3(world.Uniform(-1, 1), 0, world.Uniform(-1, 1));
      default: return glm::vec3(world.Uniform(-1, 1), world.Uniform(-0.3f, 0.3f), world.Uniform(-1, 1));
    }
  };
  PhysicsWorld& physics = world.physics;
  int hitCount = 0;
  for (int round = 0; round < 8; ++round) {
    world.Stir();
    for (int ray = 0; ray < 300; ++ray) {
      const glm::vec3 origin{world.Uniform(-12, 12), world.Uniform(-1, 3), world.Uniform(-12, 12)};
      const glm::vec3 direction = randomDirection();
      const float length = world.Uniform(0.5f, 25);
      const RaycastFilter filter = randomFilter();
      physics.SetScanLimit(1000);
      const auto scanned = physics.RaycastAll(origin, direction, length, filter);
      RaycastHit nearestScanned;
      const bool scannedAny = physics.Raycast(origin, direction, nearestScanned, length, filter);
      physics.SetScanLimit(0);
      const auto walked = physics.RaycastAll(origin, direction, length, filter);
      RaycastHit nearestWalked;
      const bool walkedAny = physics.Raycast(origin, direction, nearestWalked, length, filter);
      const std::string where = "round " + std::to_string(round) + ", ray " + std::to_string(ray);
      ASSERT_EQ(scanned.size(), walked.size()) << where;
      for (std::size_t i = 0; i < scanned.size(); ++i) {
        EXPECT_EQ(scanned[i].collider.get(), walked[i].collider.get()) << where << ", hit " << i;
        // Distances and normals must be exactly equal; no tolerance is allowed between the two
        // ways.
        EXPECT_EQ(scanned[i].distance, walked[i].distance) << where << ", hit " << i;
        EXPECT_EQ(scanned[i].normal, walked[i].normal) << where << ", hit " << i;
      }
      ASSERT_EQ(scannedAny, walkedAny) << where;
      // A single Raycast must agree with the full list: it finds something exactly when the list
      // is not empty, and then the list's first entry.
      ASSERT_EQ(scannedAny, !scanned.empty()) << where;
      if (scannedAny) {
        EXPECT_EQ(nearestScanned.collider.get(), scanned[0].collider.get()) << where;
        EXPECT_EQ(nearestWalked.collider.get(), walked[0].collider.get()) << where;
        EXPECT_EQ(nearestScanned.distance, scanned[0].distance) << where;
      }
      hitCount += static_cast<int>(scanned.size());
    }
  }
  EXPECT_GT(hitCount, 1000);  // the world is busy enough to say something
}

// Two copies of a busy world, one scanning the packed boxes and one walking the
// tree, report the same trigger callbacks in the same order.
TEST(PhysicsScan, TriggerContactsAreTheTreesContacts) {
  BusyWorld scanning(1000);
  BusyWorld walking(0);
  auto listen = [](BusyWorld& world) {
    auto log = std::make_shared<TriggerRecorder::Events>();
    for (GameObject* object : world.objects) {
      // All recorders of a world write into one list, so the order of callbacks across objects is
      // compared too.
      auto& recorder = object->AddComponent<TriggerRecorder>();
      recorder.log = log;
      // TriggerRecorder appends its line before calling onEvent, so back() is the entry just
      // written: "enter Object 7" heard by Object 3 becomes "Object 3: enter Object 7".
      recorder.onEvent = [log, name = object->name()](const std::string&, engine::Collider&) {
        log->back() = name + ": " + log->back();
      };
    }
    return log;
  };
  auto scanned = listen(scanning);
  auto walked = listen(walking);
  std::size_t events = 0;
  for (int frame = 0; frame < 40; ++frame) {
    scanning.Stir();
    walking.Stir();
    ASSERT_EQ(*scanned, *walked) << "frame " << frame;
    events += scanned->size();
    scanned->clear();
    walked->clear();
  }
  EXPECT_GT(events, 500u);  // the world is busy enough to say something
}

}  // namespace
