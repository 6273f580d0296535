/*
 * Fixes the numbers and key forms that scene files and shop keys depend on. One test loads scenes
 * with enumeration values written as numbers, and the other reads shop numbers out of level keys.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "game/vocabulary/NPCModes.h"
#include "game/vocabulary/ShopNumber.h"

namespace pizzeria {
namespace {

class Vocabulary : public LevelFixture {};

// Scenes store enumerations by number: a number outside an enumeration refuses the scene.
TEST_F(Vocabulary, ScenesNameTheShopsByTheirFixedNumbers) {
  std::vector<engine::SceneError> sceneErrors;
  // Shop numbers start at 0, so 3 is "level-4" and 4 is already outside. The load returns null and
  // the error names the field.
  const auto* refused = engine.System<engine::SceneManager>().LoadSceneFromJson(
      "bad", ShopScene([](Json& f) { f["nextLevel"] = 4; }), "bad.json", engine::LoadSceneMode::Additive, &sceneErrors);
  EXPECT_EQ(refused, nullptr);
  ASSERT_FALSE(sceneErrors.empty());
  EXPECT_NE(sceneErrors.front().ToString().find("nextLevel"), std::string::npos) << sceneErrors.front().ToString();

  LevelManager& manager = OpenShop(ShopScene([](Json& f) {
    f["level"] = 3;
    f["nextLevel"] = 3;
  }));
  EXPECT_EQ(manager.CurrentLevel(), "level-4");
  EXPECT_EQ(manager.NextLevel(), "level-4");
  // Reordering the enumeration would change what stored scenes mean, so these values are pinned.
  EXPECT_EQ(static_cast<int>(NPCModes::Consume), 6);
  EXPECT_EQ(static_cast<int>(NPCModes::ConsumeIdle), 7);
}

// The number names the analytics events and scales the offline income.
TEST(ShopNumber, IsReadFromTheLevelKeyAndIsZeroForAnyOtherForm) {
  // All digits after the prefix are read, so "level-12" gives 12 and not 1.
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"level-1", 1}, {"level-4", 4}, {"level-12", 12}, {"level-", 0}, {"level-x", 0}, {"shop-2", 0}, {"", 0},
  };
  for (const auto& [key, number] : cases) EXPECT_EQ(ShopNumber(key), number) << key;
}

}  // namespace
}  // namespace pizzeria
