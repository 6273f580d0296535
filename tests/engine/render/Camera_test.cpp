#include <gtest/gtest.h>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/render/Camera.h"

namespace {

// The game's view: a 540 x 1170 portrait screen, an orthographic camera of size 5
// ten units up and ten back, looking down at 45 degrees onto the origin.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.System<engine::DeviceFactsSystem>()
        .Install(std::make_unique<engine::DeviceFactsHeadless>())
        .SetScreenSize({540, 1170});
    cameraObject.transform().SetPosition({0, 10, -10});
    cameraObject.transform().SetEulerAngles({45, 0, 0});
    camera.SetOrthographicSize(5);
  }

  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
};

constexpr float kAspect = 540.0f / 1170.0f;
constexpr float kHalfRoot2 = 0.70710678f;

struct Projection {
  const char* name;
  glm::vec3 world;
  glm::vec3 viewport;
};

class ProjectionTest : public CameraTest, public ::testing::WithParamInterface<Projection> {};

TEST_P(ProjectionTest, WorldPointLandsWhereTheViewShowsIt) {
  const Projection& c = GetParam();
  const glm::vec3 v = camera.WorldToViewportPoint(c.world);
  EXPECT_NEAR(v.x, c.viewport.x, 1e-5);
  EXPECT_NEAR(v.y, c.viewport.y, 1e-5);
  EXPECT_NEAR(v.z, c.viewport.z, 1e-4);
  const glm::vec3 screen = camera.WorldToScreenPoint(c.world);
  EXPECT_NEAR(screen.x, c.viewport.x * 540, 1e-3);
  EXPECT_NEAR(screen.y, c.viewport.y * 1170, 1e-3);
  // And back again.
  const glm::vec3 back = camera.ViewportToWorldPoint(v);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(back[axis], c.world[axis], 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ProjectionTest,
    ::testing::Values(
        // The origin is where the view's axis meets the floor: the middle of the screen.
        Projection{"CentreOfView", {0, 0, 0}, {0.5f, 0.5f, 10 / kHalfRoot2}},
        Projection{"RightOfCentre", {1, 0, 0}, {0.5f + 1 / (10 * kAspect), 0.5f, 10 / kHalfRoot2}},
        Projection{"LeftOfCentre", {-2, 0, 0}, {0.5f - 2 / (10 * kAspect), 0.5f, 10 / kHalfRoot2}},
        // Further along +z on the floor is higher up the screen, and further away.
        Projection{"FurtherAway", {0, 0, 1}, {0.5f, 0.5f + kHalfRoot2 / 10, 10 / kHalfRoot2 + kHalfRoot2}},
        // Straight up from the origin: higher on the screen, nearer the camera.
        Projection{"Above", {0, 1, 0}, {0.5f, 0.5f + kHalfRoot2 / 10, 10 / kHalfRoot2 - kHalfRoot2}},
        Projection{"TopRightCorner", {5 * kAspect, 5 * kHalfRoot2, 5 * kHalfRoot2}, {1, 1, 10 / kHalfRoot2}}),
    [](const auto& test) { return std::string(test.param.name); });

struct FloorHit {
  const char* name;
  glm::vec3 floorPoint;
};

class FloorRayTest : public CameraTest, public ::testing::WithParamInterface<FloorHit> {};

TEST_P(FloorRayTest, RayThroughAScreenPointHitsTheFloorWhereThePointIs) {
  const glm::vec3 expected = GetParam().floorPoint;
  const glm::vec3 screen = camera.WorldToScreenPoint(expected);
  const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-6);
  EXPECT_NEAR(ray.direction.y, -kHalfRoot2, 1e-5);  // every ray runs along the view
  const auto hit = ray.PointAtHeight(0);
  ASSERT_TRUE(hit.has_value());
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR((*hit)[axis], expected[axis], 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Floor, FloorRayTest,
                         ::testing::Values(FloorHit{"Origin", {0, 0, 0}}, FloorHit{"Right", {2, 0, 0}},
                                           FloorHit{"AheadAndLeft", {-1.5f, 0, 3}}, FloorHit{"Behind", {0.5f, 0, -4}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CameraTest, ScreenCornersAndTheMiddleMapToTheirRays) {
  const engine::Ray middle = camera.ScreenPointToRay({270, 585});
  const auto floor = middle.PointAtHeight(0);
  ASSERT_TRUE(floor.has_value());
  EXPECT_NEAR(glm::length(*floor), 0, 1e-4);
  // The bottom-left pixel lies left of and nearer than the middle.
  const auto corner = camera.ScreenPointToRay({0, 0}).PointAtHeight(0);
  ASSERT_TRUE(corner.has_value());
  EXPECT_NEAR(corner->x, -5 * kAspect, 1e-4);
  EXPECT_LT(corner->z, 0);
  // A ray looking away from a plane above the camera never meets it.
  EXPECT_FALSE(middle.PointAtHeight(20).has_value());
}

TEST_F(CameraTest, TurnedCameraKeepsXRightOfItsOwnView) {
  // Facing +x (yaw 90), the camera's right is -z.
  cameraObject.transform().SetPosition({0, 0, 0});
  cameraObject.transform().SetEulerAngles({0, 90, 0});
  const glm::vec3 v = camera.WorldToViewportPoint({10, 0, -1});
  EXPECT_GT(v.x, 0.5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-6);
  EXPECT_NEAR(v.z, 10, 1e-5);
  EXPECT_LT(camera.WorldToViewportPoint({-10, 0, 0}).z, 0);  // behind it
}

TEST_F(CameraTest, SizeAndScreenShapeSetHowMuchIsSeen) {
  camera.SetOrthographicSize(10);
  EXPECT_NEAR(camera.WorldToViewportPoint({1, 0, 0}).x, 0.5f + 1 / (20 * kAspect), 1e-6);
  engine.System<engine::DeviceFactsSystem>()
      .Install(std::make_unique<engine::DeviceFactsHeadless>())
      .SetScreenSize({1000, 1000});
  EXPECT_FLOAT_EQ(camera.aspect(), 1);
  EXPECT_EQ(camera.pixelWidth(), 1000);
  EXPECT_NEAR(camera.WorldToViewportPoint({1, 0, 0}).x, 0.55f, 1e-6);
}

TEST_F(CameraTest, DrawingMatricesAgreeWithTheProjection) {
  camera.SetNearClipPlane(1);
  camera.SetFarClipPlane(50);
  const glm::mat4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix();
  for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1.5f, 0.2f, 3), glm::vec3(-2, 1, -1)}) {
    const glm::vec4 c = clip * glm::vec4(p, 1);
    const glm::vec3 v = camera.WorldToViewportPoint(p);
    EXPECT_NEAR((c.x / c.w + 1) / 2, v.x, 1e-5);
    EXPECT_NEAR((c.y / c.w + 1) / 2, v.y, 1e-5);
    // OpenGL depth: -1 at the near plane, 1 at the far one.
    EXPECT_NEAR(c.z / c.w, -1 + 2 * (v.z - 1) / 49, 1e-4);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
  engine::GameObject& other = scene.CreateGameObject("UI Camera");
  auto& uiCamera = other.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(engine), &camera);  // no tag: the first one

  other.SetTag("MainCamera");
  EXPECT_EQ(engine::Camera::main(engine), &uiCamera);
  uiCamera.SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(engine), &camera);
  cameraObject.SetActive(false);
  EXPECT_EQ(engine::Camera::main(engine), nullptr);
}

}  // namespace
