/*
 * Checks the boxes that mesh renderers report around their shapes, and which renderers count as
 * drawn. A table of shapes, each with a size, a transform and an expected world box, runs through
 * one parameterised test that builds a parent and a child and compares the box axis by axis. The
 * remaining tests share a second fixture that also collects log messages, and cover blend shapes,
 * the joint box of an object tree, the render world's list and materials. Apart from the tolerance
 * on floats, the expected numbers are worked out by hand from the geometry.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::PrimitiveShape;

// Sine and cosine of 45 degrees, and also half the diagonal of a unit square, which is how far a
// unit box reaches once turned by 45 degrees.
constexpr float kHalfRoot2 = 0.70710678f;

// One row of the table. The rows are filled by position, so adding or moving a field means
// changing each of them.
struct ShapeBounds {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores, as GoogleTest demands.
  const char* name;
  // Cylinder, Capsule and Cone stand along y, and Torus and Disc have their thin side along y.
  // Quad stands in the xy plane and Plane lies in the xz plane.
  PrimitiveShape shape;
  // Full extents before any scaling, not half extents: a box of {1, 2, 3} spans -0.5 to 0.5, -1 to
  // 1 and -1.5 to 1.5. Flat shapes ignore one entry: the Quad row's 5 in z and the Plane row's 7
  // in y leave no trace in the expected boxes.
  glm::vec3 size;
  // Offset of the shape from the object's origin, in the object's own space, so scale applies to
  // it as well. In the pizza row 0.05 becomes 0.1 under the parent's scale of 2, which puts the
  // underside at the object's height.
  glm::vec3 center;
  // Local to the parent, so the parent's scale moves it too: {3, 1, 0} under a scale of 2 lands at
  // {6, 2, 0}.
  glm::vec3 position;
  // Degrees about x, y and z. A positive turn about z carries +y towards -x, which decides the
  // side on which the tilted cone's tip ends up.
  glm::vec3 euler;
  // Applied before the object's own turn. The unit box stretched to 2 along x and turned a quarter
  // about y is therefore 2 long in z and 1 wide in x, giving z from -1 to 1 and x from 2.5 to 3.5
  // around its position at 3.
  glm::vec3 scale;
  // With a turned child this shears: the box turned by 45 degrees reaches 0.7071 in x, and
  // doubling that afterwards gives 1.4142. Scaling first and turning second would give another
  // box.
  glm::vec3 parentScale;  // of a parent at the origin: scale after the object's own turn
  // World space. For the tilted cone the tip goes from (0, 0.5) to (-0.3536, 0.3536) and the base
  // rim's (-0.5, -0.5) goes to (0, -0.7071), so the lowest x comes from the tip and the lowest y
  // from the rim.
  glm::vec3 expectedMin;
  // The cone's other rim point, (0.5, -0.5), turns to (0.7071, 0) and sets the highest x, while
  // the tip sets the highest y at 0.3536. Minimum and maximum are stored separately because such a
  // box is not centred on the object.
  glm::vec3 expectedMax;
};

// Each row gets a fresh engine and scene. The scene is made from the engine in its initialiser, so
// engine has to be declared first.
class ShapeBoundsTest : public ::testing::TestWithParam<ShapeBounds> {
 protected:
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
};

// Builds the transform chain from the row and compares the result in world space. A tight box is
// demanded: taking the eight corners of the local box and turning those would be too large for the
// round shapes, for example 0.7071 instead of 0.5 for a sphere turned by 45 degrees.
TEST_P(ShapeBoundsTest, WorldBoundsHugTheTurnedAndScaledShape) {
  const ShapeBounds& c = GetParam();
  engine::GameObject& parent = scene.CreateGameObject("Parent");
  parent.transform().SetLocalScale(c.parentScale);
  // Created under the parent, so the position, turn and scale set below are relative to it.
  engine::GameObject& object = scene.CreateGameObject("Object", &parent);
  object.transform().SetLocalPosition(c.position);
  object.transform().SetLocalEulerAngles(c.euler);
  object.transform().SetLocalScale(c.scale);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetShape(c.shape);
  renderer.SetSize(c.size);
  renderer.SetCenter(c.center);
  // Set for each shape, though just the rounded box may react to it. The plain Box rows still
  // expect sharp corners at 0.7071, so a radius that leaked into other shapes would fail them.
  renderer.SetCornerRadius(0.5f);

  const engine::Bounds b = renderer.bounds();
  for (int axis = 0; axis < 3; ++axis) {
    // The tolerance absorbs rounding from the trigonometry in the turns; the axis in the message
    // tells which of the three comparisons failed.
    EXPECT_NEAR(b.min()[axis], c.expectedMin[axis], 1e-4) << "min, axis " << axis;
    EXPECT_NEAR(b.max()[axis], c.expectedMax[axis], 1e-4) << "max, axis " << axis;
  }
}

const glm::vec3 kOne{1, 1, 1};
const glm::vec3 kZero{0, 0, 0};

// Tilted rows add up the reach of a shape's parts. The cylinder has half height 1 and radius 0.5,
// so at 45 degrees it reaches 0.7071 * (1 + 0.5) = 1.0607. The capsule of height 3 has a core
// reaching 1 from its middle plus a round end of 0.5, giving 0.7071 + 0.5. The rounded box works
// alike: its half size of 1 less the radius leaves a core of 0.5, whose corner reaches 0.7071,
// plus 0.5 for the rounding. A sharp box would reach 1.4142.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeBoundsTest,
                         ::testing::Values(ShapeBounds{"Box",
                                                       PrimitiveShape::Box,
                                                       {1, 2, 3},
                                                       kZero,
                                                       kZero,
                                                       kZero,
                                                       kOne,
                                                       kOne,
                                                       {-0.5f, -1, -1.5f},
                                                       {0.5f, 1, 1.5f}},
                                           ShapeBounds{"BoxTurnedAboutY",
                                                       PrimitiveShape::Box,
                                                       kOne,
                                                       kZero,
                                                       kZero,
                                                       {0, 45, 0},
                                                       kOne,
                                                       kOne,
                                                       {-kHalfRoot2, -0.5f, -kHalfRoot2},
                                                       {kHalfRoot2, 0.5f, kHalfRoot2}},
                                           ShapeBounds{"StretchedBoxTurnedAQuarter",
                                                       PrimitiveShape::Box,
                                                       kOne,
                                                       kZero,
                                                       {3, 0, 0},
                                                       {0, 90, 0},
                                                       {2, 1, 1},
                                                       kOne,
                                                       {2.5f, -0.5f, -1},
                                                       {3.5f, 0.5f, 1}},
                                           ShapeBounds{"SphereIgnoresItsTurn",
                                                       PrimitiveShape::Sphere,
                                                       kOne,
                                                       kZero,
                                                       kZero,
                                                       {30, 40, 50},
                                                       kOne,
                                                       kOne,
                                                       {-0.5f, -0.5f, -0.5f},
                                                       {0.5f, 0.5f, 0.5f}},
                                           ShapeBounds{"CylinderLaidOnItsSide",
                                                       PrimitiveShape::Cylinder,
                                                       {1, 2, 1},
                                                       kZero,
                                                       kZero,
                                                       {0, 0, 90},
                                                       kOne,
                                                       kOne,
                                                       {-1, -0.5f, -0.5f},
                                                       {1, 0.5f, 0.5f}},
                                           ShapeBounds{"CylinderTilted",
                                                       PrimitiveShape::Cylinder,
                                                       {1, 2, 1},
                                                       kZero,
                                                       kZero,
                                                       {0, 0, 45},
                                                       kOne,
                                                       kOne,
                                                       {-1.0606602f, -1.0606602f, -0.5f},
                                                       {1.0606602f, 1.0606602f, 0.5f}},
                                           ShapeBounds{"CapsuleLyingAlongZ",
                                                       PrimitiveShape::Capsule,
                                                       {1, 2, 1},
                                                       kZero,
                                                       kZero,
                                                       {90, 0, 0},
                                                       kOne,
                                                       kOne,
                                                       {-0.5f, -0.5f, -1},
                                                       {0.5f, 0.5f, 1}},
                                           ShapeBounds{"CapsuleTiltedIsRoundAtItsEnds",
                                                       PrimitiveShape::Capsule,
                                                       {1, 3, 1},
                                                       kZero,
                                                       kZero,
                                                       {0, 0, 45},
                                                       kOne,
                                                       kOne,
                                                       {-(kHalfRoot2 + 0.5f), -(kHalfRoot2 + 0.5f), -0.5f},
                                                       {kHalfRoot2 + 0.5f, kHalfRoot2 + 0.5f, 0.5f}},
                                           ShapeBounds{"ConeTiltedReachesFurtherOnItsBaseSide",
                                                       PrimitiveShape::Cone,
                                                       kOne,
                                                       kZero,
                                                       kZero,
                                                       {0, 0, 45},
                                                       kOne,
                                                       kOne,
                                                       {-0.35355339f, -kHalfRoot2, -0.5f},
                                                       {kHalfRoot2, 0.35355339f, 0.5f}},
                                           ShapeBounds{"QuadHasNoThickness",
                                                       PrimitiveShape::Quad,
                                                       {2, 1, 5},
                                                       kZero,
                                                       kZero,
                                                       {0, 90, 0},
                                                       kOne,
                                                       kOne,
                                                       {0, -0.5f, -1},
                                                       {0, 0.5f, 1}},
                                           ShapeBounds{"PlaneLiesFlat",
                                                       PrimitiveShape::Plane,
                                                       {4, 7, 2},
                                                       kZero,
                                                       {0, 0.01f, 0},
                                                       kZero,
                                                       kOne,
                                                       kOne,
                                                       {-2, 0.01f, -1},
                                                       {2, 0.01f, 1}},
                                           ShapeBounds{"TorusStoodUp",
                                                       PrimitiveShape::Torus,
                                                       {2, 0.5f, 2},
                                                       kZero,
                                                       kZero,
                                                       {90, 0, 0},
                                                       kOne,
                                                       kOne,
                                                       {-1, -1, -0.25f},
                                                       {1, 1, 0.25f}},
                                           ShapeBounds{"DiscTurnedOnEdge",
                                                       PrimitiveShape::Disc,
                                                       {1, 0.1f, 1},
                                                       kZero,
                                                       kZero,
                                                       {90, 0, 0},
                                                       kOne,
                                                       kOne,
                                                       {-0.5f, -0.5f, -0.05f},
                                                       {0.5f, 0.5f, 0.05f}},
                                           ShapeBounds{"RoundedBoxTurnedLosesItsCorners",
                                                       PrimitiveShape::RoundedBox,
                                                       {2, 2, 2},
                                                       kZero,
                                                       kZero,
                                                       {0, 45, 0},
                                                       kOne,
                                                       kOne,
                                                       {-(kHalfRoot2 + 0.5f), -1, -(kHalfRoot2 + 0.5f)},
                                                       {kHalfRoot2 + 0.5f, 1, kHalfRoot2 + 0.5f}},
                                           ShapeBounds{"PizzaStandingOnItsOrigin",
                                                       PrimitiveShape::Cylinder,
                                                       {1, 0.1f, 1},
                                                       {0, 0.05f, 0},
                                                       {3, 1, 0},
                                                       kZero,
                                                       kOne,
                                                       {2, 2, 2},
                                                       {5, 2, -1},
                                                       {7, 2.2f, 1}},
                                           ShapeBounds{"BoxTurnedThenStretchedIsSheared",
                                                       PrimitiveShape::Box,
                                                       kOne,
                                                       kZero,
                                                       kZero,
                                                       {0, 45, 0},
                                                       kOne,
                                                       {2, 1, 1},
                                                       {-2 * kHalfRoot2, -0.5f, -kHalfRoot2},
                                                       {2 * kHalfRoot2, 0.5f, kHalfRoot2}},
                                           ShapeBounds{"SphereTurnedThenStretchedIsAnEllipsoid",
                                                       PrimitiveShape::Sphere,
                                                       kOne,
                                                       kZero,
                                                       kZero,
                                                       {0, 45, 0},
                                                       kOne,
                                                       {2, 1, 1},
                                                       {-1, -0.5f, -0.5f},
                                                       {1, 0.5f, 0.5f}}),
                         [](const auto& test) { return std::string(test.param.name); });

// Used where a test needs the log or builds its own objects. The order log, engine, scene is
// needed: the scene comes from the engine, and the log must outlive the engine that may write to
// it.
class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRendererTest() {
    // Swapping returns the sink that was in place, which is kept so that the destructor can put it
    // back for later tests.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }
  // Has to happen before log is destroyed, since the installed sink writes into it.
  ~MeshRendererTest() override { engine::Log::SetSink(std::move(previousSink_)); }

  std::vector<std::string> log;
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");

 private:
  engine::Log::Sink previousSink_;
};

TEST_F(MeshRendererTest, BlendShapeWeightsDeformTheShapeAndItsBounds) {
  // A drink box whose liquid empties towards its bottom, which stays put.
  auto& box = scene.CreateGameObject("DrinkBox").AddComponent<engine::SkinnedMeshRenderer>();
  box.SetShape(PrimitiveShape::Box);
  box.SetSize({0.4f, 0.6f, 0.4f});
  box.SetCenter({0, 0.3f, 0});
  engine::BlendShape empty;
  empty.name = "Empty";
  // Both deltas are for full weight. The centre moves by half of what the height loses, and that
  // is what keeps the bottom in place while the top comes down.
  empty.sizeDelta = {0, -0.6f, 0};
  empty.centerDelta = {0, -0.3f, 0};
  box.AddBlendShape(empty);

  ASSERT_EQ(box.GetBlendShapeIndex("Empty"), 0);
  // No weight has been set yet, so the new shape must start out without effect.
  EXPECT_NEAR(box.bounds().size().y, 0.6f, 1e-6);
  box.SetBlendShapeWeight(0, 50);
  EXPECT_NEAR(box.bounds().size().y, 0.3f, 1e-6);
  // At half weight the height is 0.6 - 0.3 = 0.3 and the centre 0.3 - 0.15 = 0.15, so the bottom
  // is still at 0.
  EXPECT_NEAR(box.bounds().min().y, 0, 1e-6);
  box.SetBlendShapeWeight(0, 150);  // weights stop at 100
  EXPECT_FLOAT_EQ(box.GetBlendShapeWeight(0), 100);
  // Without the limit, 150 would give 0.6 - 0.9, a negative height.
  EXPECT_NEAR(box.bounds().size().y, 0, 1e-6);

  // Just one blend shape was added, so index 1 does not exist. The call has to come back normally
  // rather than touch memory past the list.
  box.SetBlendShapeWeight(1, 20);
  EXPECT_EQ(box.GetBlendShapeIndex("Full"), -1);
  // One message for the whole test, and it carries the object's name so that a reader of the log
  // can tell which renderer is meant.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("DrinkBox"), std::string::npos);
}

// The counter covers y from -0.5 to 0.5 and the oven, a unit box at 1.5, covers 1 to 2, so the
// joint box runs from -0.5 to 2. Its width comes from the counter alone.
TEST_F(MeshRendererTest, HierarchyBoundsTakeInTheDrawnRenderersOfATree) {
  engine::GameObject& station = scene.CreateGameObject("Station");
  auto& counter = station.AddComponent<engine::MeshRenderer>();
  counter.SetSize({2, 1, 1});
  engine::GameObject& oven = scene.CreateGameObject("Oven", &station);
  oven.transform().SetLocalPosition({0, 1.5f, 0});
  oven.AddComponent<engine::MeshRenderer>();
  engine::GameObject& hidden = scene.CreateGameObject("Hidden", &station);
  hidden.transform().SetLocalPosition({0, 10, 0});
  hidden.AddComponent<engine::MeshRenderer>();
  // Switches off the object, not its renderer. It sits far above the rest, so taking it in by
  // mistake would show at once in the highest y.
  hidden.SetActive(false);

  auto drawn = engine::MeshRenderer::HierarchyBounds(station);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_NEAR(drawn->min().y, -0.5f, 1e-6);
  EXPECT_NEAR(drawn->max().y, 2.0f, 1e-6);
  EXPECT_NEAR(drawn->max().x, 1.0f, 1e-6);

  // The second argument takes in inactive objects as well: the hidden unit box at 10 raises the
  // top to 10.5.
  auto all = engine::MeshRenderer::HierarchyBounds(station, true);
  EXPECT_NEAR(all->max().y, 10.5f, 1e-6);

  // A tree without renderers gives no value rather than a box of zero size, which a caller could
  // mistake for something at the origin.
  EXPECT_FALSE(engine::MeshRenderer::HierarchyBounds(scene.CreateGameObject("Empty")).has_value());
}

// No frame is run between the steps, so the list has to follow each change by the time it is next
// read.
TEST_F(MeshRendererTest, RenderWorldListsWhatIsDrawnNow) {
  engine::GameObject& item = scene.CreateGameObject("Item");
  auto& renderer = item.AddComponent<engine::MeshRenderer>();
  auto& world = engine.System<engine::RenderWorld>();
  ASSERT_EQ(world.renderers().size(), 1u);
  renderer.SetEnabled(false);
  EXPECT_TRUE(world.renderers().empty());
  renderer.SetEnabled(true);
  // The renderer itself is enabled again by now, so its absence from the list is due to the
  // inactive object.
  item.SetActive(false);  // parked in a pool
  EXPECT_TRUE(world.renderers().empty());
  item.SetActive(true);
  EXPECT_EQ(world.renderers().size(), 1u);
  // item and renderer refer to destroyed things from here on; the list is the one thing still
  // read.
  engine.DestroyImmediate(item);
  EXPECT_TRUE(world.renderers().empty());
}

TEST_F(MeshRendererTest, MaterialsAreSwappedWhole) {
  auto& mark = scene.CreateGameObject("FloorMark").AddComponent<engine::MeshRenderer>();
  // Name, colour and emission, in that order. Both colours end in an alpha value.
  engine::Material lit{"PlaceHolder", {1, 0.8f, 0, 1}, {0.5f, 0.4f, 0, 1}};
  engine::Material empty{"EmptyPlaceHolder", {1, 1, 1, 0.5f}, {0, 0, 0, 1}};
  mark.SetMaterial(lit);
  EXPECT_EQ(mark.material(), lit);
  // Alpha is 1 here and 0.5 in the other material, which is the difference that transparent() has
  // to report.
  EXPECT_FALSE(mark.material().transparent());
  // The second material replaces name and colour together, so nothing of the first may linger.
  mark.SetMaterial(empty);
  EXPECT_EQ(mark.material().name, "EmptyPlaceHolder");
  EXPECT_TRUE(mark.material().transparent());
}

}  // namespace
