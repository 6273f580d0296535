#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"

namespace {

struct Registered {
  const char* component;
  std::vector<std::string> fields;
};

class SceneFields : public ::testing::TestWithParam<Registered> {};

// Scene files name these components and fields; a missing registration would
// make every scene that uses them fail to load.
TEST_P(SceneFields, AreKnownToTheRegistry) {
  const auto* type = engine::ComponentRegistry::Instance().Find(GetParam().component);
  ASSERT_NE(type, nullptr) << GetParam().component;
  std::vector<std::string> names;
  for (const auto& field : type->fields()) names.push_back(field.name);
  for (const auto& expected : GetParam().fields) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << GetParam().component << "." << expected;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SceneFields,
    ::testing::Values(Registered{"BoxCollider", {"isTrigger", "center", "navigationObstacle", "size"}},
                      Registered{"SphereCollider", {"isTrigger", "center", "radius"}},
                      Registered{"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
                      Registered{"CharacterMotion", {"center", "radius", "height", "stepOffset"}},
                      Registered{"Rigidbody", {"bodyType", "mass", "velocity"}}),
    [](const auto& info) { return std::string(info.param.component); });

}  // namespace
