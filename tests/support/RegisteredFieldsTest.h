#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"

// Scene files name components and fields; a missing registration would make every
// scene that uses them fail to load. A test folder lists its own with
// INSTANTIATE_TEST_SUITE_P(Name, SceneFields, ::testing::Values(Registered{...}), RegisteredName).
namespace registeredfields {

struct Registered {
  const char* component;
  std::vector<std::string> fields;
};

inline std::string RegisteredName(const ::testing::TestParamInfo<Registered>& info) { return info.param.component; }

class SceneFields : public ::testing::TestWithParam<Registered> {};

TEST_P(SceneFields, AreKnownToTheRegistry) {
  const auto* type = engine::ComponentRegistry::Instance().Find(GetParam().component);
  ASSERT_NE(type, nullptr) << GetParam().component;
  std::vector<std::string> names;
  for (const auto& field : type->fields()) names.push_back(field.name);
  for (const auto& expected : GetParam().fields) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << GetParam().component << "." << expected;
  }
}

}  // namespace registeredfields
