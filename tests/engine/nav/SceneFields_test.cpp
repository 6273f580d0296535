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
    Navigation, SceneFields,
    ::testing::Values(Registered{"NavMeshSurface", {"size", "center", "agentTypeID", "defaultArea"}},
                      Registered{"NavMeshAgent",
                                 {"agentTypeID", "speed", "angularSpeed", "acceleration", "stoppingDistance", "radius",
                                  "height", "areaMask", "baseOffset"}}),
    [](const auto& info) { return std::string(info.param.component); });

}  // namespace
