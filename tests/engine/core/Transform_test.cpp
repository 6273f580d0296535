/*
 * Pins down the sign and order of Euler angles, how a child's world pose is composed from its
 * parent's, what reparenting keeps and when handles stop resolving. Expected poses are worked out
 * by hand and compared with a tolerance. The last test reads a leaf's pose after each of a chain
 * of changes on one tree, so an expected value there builds on the steps before it and the order
 * of the steps matters. Two further tests cover the seeded random source.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"

using engine::Transform;

namespace {

// Compares axis by axis, so a failure names the component that is off. Rounding in the rotations
// rules out exact equality.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerConvention, TurnsAxesTheWayTheGameExpects) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // a yaw of 90 turns forward into right
      {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // a pitch of 90 looks straight down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // a roll of 90 lifts the right axis
      {{45, 0, 0}, {0, 0, 1}, {0, -0.70710678f, 0.70710678f}},
      // z, then x, then y: roll first, then pitch, then yaw
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
  };
  // For {90, 0, 90} the roll first takes right (1, 0, 0) to up (0, 1, 0), then the pitch takes up
  // to forward (0, 0, 1). With the pitch first, right would stay as it is and end as up.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Transform::FromEuler(c.euler) * c.input, c.expected);
  }
}

TEST(EulerConvention, RoundTripsThroughQuaternions) {
  const glm::vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 0}, {300, 15, 200}, {0, 359, 1}, {89, 45, 0}};
  for (const auto& a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(a));
    // Compare as rotations: several angle triples name one rotation.
    const glm::quat q1 = Transform::FromEuler(a), q2 = Transform::FromEuler(back);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. It is 1 when the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f);
    // Angles come back in 0 to 360 with 360 left out, so a yaw of -90 reads as 270.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Here the angles themselves are compared, which works because these pitches lie well inside -90
  // to 90. The tolerance is in degrees and therefore wider.
  ExpectNear(Transform::ToEuler(Transform::FromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
  ExpectNear(Transform::ToEuler(Transform::FromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

class TransformTest : public ::testing::Test {
 protected:
  // Must stay above scene, since members are initialized in the order they are declared and scene
  // is made from the engine.
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("s");
};

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
  auto& parent = scene.CreateGameObject("parent");
  auto& child = scene.CreateGameObject("child", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 1, 1});
  // The local (0, 1, 1) is scaled to (0, 2, 2), turned by the yaw of 90 to (2, 2, 0) and moved by
  // (10, 0, 0) to (12, 2, 0).
  ExpectNear(child.transform().position(), {12, 2, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});

  // This is a world position, so the local one has to be found back through the parent's offset,
  // turn and scale.
  child.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 0});
  ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
  auto& a = scene.CreateGameObject("a");
  auto& b = scene.CreateGameObject("b");
  auto& item = scene.CreateGameObject("item", &a);
  a.transform().SetPosition({5, 0, 0});
  b.transform().SetPosition({0, 0, 5});
  b.transform().SetEulerAngles({0, 90, 0});
  item.transform().SetLocalPosition({1, 0, 0});

  // With true the world pose stays: item is at 5 + 1 = 6 on x and keeps looking along z although b
  // is turned, so its local values have to change.
  item.transform().SetParent(&b.transform(), true);
  ExpectNear(item.transform().position(), {6, 0, 0});
  ExpectNear(item.transform().forward(), {0, 0, 1});
  EXPECT_EQ(scene.Find("b/item"), &item);
  EXPECT_EQ(scene.Find("a/item"), nullptr);

  const glm::vec3 localUnderB = item.transform().localPosition();
  // Seen from b at (0, 0, 5), item lies at (6, 0, -5). Undoing the yaw of 90 makes that (5, 0, 6).
  ExpectNear(localUnderB, {5, 0, 6});
  // With false the local numbers stay instead, and under a, unturned at x = 5, (5, 0, 6) becomes
  // (10, 0, 6) in the world.
  item.transform().SetParent(&a.transform(), false);
  ExpectNear(item.transform().localPosition(), localUnderB);
  ExpectNear(item.transform().position(), {10, 0, 6});
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  auto& a = scene.CreateGameObject("a");
  auto& b = scene.CreateGameObject("b", &a);
  // b already hangs below a, so this would close a loop. The call must leave both parent links as
  // they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  auto& o = scene.CreateGameObject("o");
  o.transform().SetPosition({1, 0, 1});
  // The target is 3 along +x at the same height, so the result is a plain yaw of 90 and up stays
  // vertical.
  o.transform().LookAt({4, 0, 1});
  ExpectNear(o.transform().forward(), {1, 0, 0});
  ExpectNear(o.transform().up(), {0, 1, 0});
  EXPECT_NEAR(o.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformTest, HandlesFailTheirLookupOnceTheTargetIsGone) {
  auto& o = scene.CreateGameObject("o");
  engine::Handle<engine::GameObject> object(o);
  engine::Handle<Transform> transform(o.transform());
  // A handle converts to one of the base type and As leads back down. It follows the same target,
  // so it goes empty with the others.
  engine::Handle<engine::Component> asBase = transform;
  EXPECT_TRUE(object && transform && asBase);
  EXPECT_TRUE(asBase.As<Transform>());
  engine.Destroy(o);
  EXPECT_TRUE(object) << "destroy waits for the end of the frame";
  engine.RunFrame(0.01);
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(object.get(), nullptr);
}

TEST(RandomDraws, SameSeedSameDrawsAndRangesHold) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const int ra = a.Range(3, 7);
    EXPECT_EQ(ra, b.Range(3, 7));
    EXPECT_GE(ra, 3);
    // The integer range leaves out its upper end, whereas the float range below may reach it.
    EXPECT_LT(ra, 7);
    if (ra != c.Range(3, 7)) differs = true;
    const float f = a.Range(-1.0f, 2.0f);
    // b has to make the same draws as a, even with the result unused. Otherwise the next round
    // would compare different places in the two sequences.
    b.Range(-1.0f, 2.0f);
    c.Range(-1.0f, 2.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 2.0f);
    const glm::vec2 p = a.InsideUnitCircle();
    b.InsideUnitCircle();
    c.InsideUnitCircle();
    EXPECT_LE(glm::length(p), 1.0f + 1e-6f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
}

TEST(RandomDraws, IntegerRangeReachesEveryValue) {
  engine::Random r(7);
  int seen[4] = {};
  // 400 draws over 4 values average 100 each, so 50 leaves room for chance, and the fixed seed
  // makes the outcome repeatable. Indexing the array relies on 4 itself not being drawn.
  for (int i = 0; i < 400; ++i) ++seen[r.Range(0, 4)];
  for (int n : seen) EXPECT_GT(n, 50);
}

}  // namespace

namespace {

// World poses are kept until something above them changes: every change below must
// reach the poses read before it.
TEST(WorldPoseKept, FollowsEveryChangeAboveAndAMoveInTheTree) {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  engine::GameObject& top = scene.CreateGameObject("Top");
  engine::GameObject& middle = scene.CreateGameObject("Middle", &top);
  engine::GameObject& leaf = scene.CreateGameObject("Leaf", &middle);
  engine::GameObject& elsewhere = scene.CreateGameObject("Elsewhere");
  middle.transform().SetLocalPosition({0, 0, 1});
  leaf.transform().SetLocalPosition({1, 0, 0});
  elsewhere.transform().SetLocalPosition({0, 5, 0});
  ExpectNear(leaf.transform().position(), {1, 0, 1});  // read once, so it is kept

  struct Step {
    const char* what;
    std::function<void()> change;
    glm::vec3 leafPosition;
  };
  // After the turn the inner offset (1, 0, 1) becomes (1, 0, -1), and with the top at x = 10 the
  // leaf is at (11, 0, -1). Doubling the middle stretches only the leaf's own offset, giving (2,
  // 0, 0) + (0, 0, 1) = (2, 0, 1), turned to (1, 0, -2), so the leaf is at (11, 0, -2).
  const Step steps[] = {
      {"the top moves",
       [&] {
         top.transform().SetLocalPosition({10, 0, 0});
       },
       {11, 0, 1}},
      {"the top turns",
       [&] {
         top.transform().SetLocalEulerAngles({0, 90, 0});
       },
       {11, 0, -1}},
      {"the middle grows",
       [&] {
         middle.transform().SetLocalScale({2, 2, 2});
       },
       {11, 0, -2}},
      {"the top is placed in the world",
       [&] {
         top.transform().SetPosition({0, 0, 0});
       },
       {1, 0, -2}},
      {"the middle moves to another parent, keeping its local pose",
       [&] { middle.SetParent(&elsewhere, false); },
       {2, 5, 1}},
      {"the new parent moves",
       [&] {
         // Under the unturned new parent the leaf stood at (0, 5, 0) + (2, 0, 1) = (2, 5, 1), and
         // this raises it by 1.
         elsewhere.transform().SetLocalPosition({0, 6, 0});
       },
       {2, 6, 1}},
      {"the middle moves to the top, keeping its world pose", [&] { middle.SetParent(&top, true); }, {2, 6, 1}},
      {"the top moves again",
       [&] {
         // The top still has its yaw of 90, but only its position changes, from the origin to 1
         // up, so the leaf rises by 1 whatever the turn.
         top.transform().SetLocalPosition({0, 1, 0});
       },
       {2, 7, 1}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    ExpectNear(leaf.transform().position(), step.leafPosition);
    ExpectNear(leaf.transform().TransformPoint({0, 0, 0}), step.leafPosition);
    // Column 3 of a glm matrix holds the translation, so this reads the same point a third way,
    // and a pose kept too long in any of the three would show.
    ExpectNear(glm::vec3(leaf.transform().localToWorldMatrix()[3]), step.leafPosition);
  }
  ExpectNear(leaf.transform().lossyScale(), {2, 2, 2});
}

}  // namespace
