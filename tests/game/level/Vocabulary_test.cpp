#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/level/NPCModes.h"

namespace pizzeria {
namespace {

class Vocabulary : public LevelFixture {};

// Scenes store enumerations by number: a number outside an enumeration refuses the scene.
TEST_F(Vocabulary, ScenesNameTheShopsByTheirFixedNumbers) {
  std::vector<engine::SceneError> sceneErrors;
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
  EXPECT_EQ(static_cast<int>(NPCModes::Consume), 6);
  EXPECT_EQ(static_cast<int>(NPCModes::ConsumeIdle), 7);
}

}  // namespace
}  // namespace pizzeria
