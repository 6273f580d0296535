#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/ViewFrustum.h"

using engine::ViewFrustum;

namespace {

TEST(ViewFrustum, SeesSpheresThatReachIntoTheView) {
  // An orthographic view 10 wide, 20 high, from 1 to 50 in front of the camera (+z).
  const glm::mat4 projection = glm::orthoLH_NO(-5.0f, 5.0f, -10.0f, 10.0f, 1.0f, 50.0f);
  const ViewFrustum frustum = ViewFrustum::From(projection);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0.1f, true},    {{4.9f, 9.9f, 49}, 0.1f, true},  // inside, near a corner
      {{6, 0, 10}, 0.5f, false},   {{6, 0, 10}, 1.5f, true},        // beside the view, reaching in
      {{0, -12, 10}, 1.0f, false}, {{0, 0, 0.5f}, 0.2f, false},     // below, behind the near plane
      {{0, 0, 52}, 1.0f, false},   {{0, 0, 52}, 3.0f, true},        // past the far plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius);
    EXPECT_EQ(frustum.Sees(c.centre, c.radius), c.seen);
  }
}

}  // namespace
