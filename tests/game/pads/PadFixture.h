#pragma once

// A small shop for the pad tests: the level manager with its countdown element, a
// recording interface and sound controller, the player's character off the pads,
// and pads made from the template file tests/assets/pads/templates/upgrade-pad.json.
// Every frame is one physics step (0.02 s), so a visit can be followed step by step.

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/level/LevelManager.h"
#include "game/persistence/DatabaseController.h"
#include "game/stations/UpgradeManager.h"
#include "game/stations/UpgradeParameters.h"
#include "game/stations/UpgradeTypes.h"
#include "game/ui/UIManager.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace padtest {

using namespace shoptest;
using pizzeria::UpgradableObject;
using pizzeria::UpgradeParameters;
using pizzeria::UpgradeTypes;

inline constexpr glm::vec3 kOffThePads{0, 0, -8};

inline std::filesystem::path PadAssets() { return std::filesystem::path(PIZZERIA_TEST_ASSETS) / "pads"; }

inline Json Entry(UpgradeParameters parameter, UpgradeTypes type = UpgradeTypes::Value, float rate = 0) {
  return {{"UpgradeParameter", static_cast<int>(parameter)},
          {"UpgradaType", static_cast<int>(type)},
          {"UpgradeRate", rate}};
}

inline Json PadLevel(int price, Json entries = Json::array()) {
  return {{"UpgradePrice", price}, {"upgrades", std::move(entries)}};
}

// The pad template under a name of the scene's, at a place, with the scene's own
// pad fields (alias, station, levels) laid over the template's.
inline Json PadFromTemplate(const std::string& name, const glm::vec3& position, const Json& fields) {
  std::ifstream file(PadAssets() / "templates" / "upgrade-pad.json");
  Json pad = Json::parse(file);
  const std::string prefix = pad["name"].get<std::string>() + "/";
  pad["name"] = name;
  pad["transform"]["position"] = Vec(position);
  Json& padFields = pad["components"][0]["fields"];
  for (auto& [key, value] : padFields.items()) {
    if (value.is_string() && value.get<std::string>().starts_with(prefix)) {
      value = name + "/" + value.get<std::string>().substr(prefix.size());
    }
  }
  for (auto it = fields.begin(); it != fields.end(); ++it) padFields[it.key()] = it.value();
  return pad;
}

// Records the floating amounts and the progress-slider runs instead of showing them.
class RecordingHud : public pizzeria::UIManager {
 public:
  void MissingTextHandler(int pValue, pizzeria::PlayerCoinUpdateOption option) override {
    floatingAmounts.emplace_back(pValue, option);
  }
  void LevelProgressSliderHandler(std::optional<pizzeria::LevelDictionary>) override { ++sliderRuns; }

  std::vector<std::pair<int, pizzeria::PlayerCoinUpdateOption>> floatingAmounts;
  int sliderRuns = 0;
};

class PadFixture : public ShopFixture {
 protected:
  PadFixture() {
    engine.System<engine::Resources>().SetRoot(PadAssets());
    Json& level = scene["objects"][0]["components"][0]["fields"];
    level["AllProductsList"] = Json::array({{{"ObjectType", 0}, {"ObjectTemplate", "pizza"}}});
    level["_cooldownUIElement"] = "Countdown";
    Json countdown = Object("Countdown", {0, 0, 0}, Json::array({Component("RectTransform"), Component("Slider")}));
    countdown["active"] = false;
    Add(countdown);
    Add(Object("Sounds", {0, 0, 0}, Json::array({Component("RecordingAudio")})));
    Json player = Object(
        "Player", kOffThePads,
        Json::array(
            {Component("MainCharacter",
                       {{"_maxCapacity", 5}, {"_carryingArea", "Player/Hands"}, {"_moneyAnimation", "Player/Money"}}),
             Component("CharacterMotion", {{"radius", 0.3}, {"height", 1.8}, {"center", Vec({0, 0.9f, 0})}}),
             Component("Animator", {{"controller", BoolController({"isCarryingAnything"})}})}),
        Json::array({Object("Hands", {0, 1.2f, 0.4f}), Object("Money", {0, 1, 0})}));
    player["tag"] = "PlayerTag";
    player["children"][1]["active"] = false;
    Add(player);
  }

  // A pad record and the player's coins in the save file the scene loads.
  void SavePad(const std::string& alias, UpgradableObject record) {
    save.levels.Get("level-1")->UpgradableObjects.Set(alias, record);
  }
  void SaveCoins(int coins) { save.playerMoney = coins; }

  // Builds the scene with the recording interface beside it and runs its first step.
  void Open() {
    engine::Scene& shop = Load();
    hud = &shop.CreateGameObject("Hud").AddComponent<RecordingHud>();
    RunFrames(1, kStepFrame);
  }

  static pizzeria::GameData Saved() {
    return pizzeria::DatabaseController::GetDataFromLocal<pizzeria::GameData>(std::nullopt);
  }
  static UpgradableObject SavedPad(const std::string& alias) {
    const pizzeria::GameData data = Saved();
    const UpgradableObject* entry = data.levels.Get("level-1")->UpgradableObjects.Get(alias);
    return entry ? *entry : UpgradableObject{-1, -1};
  }

  pizzeria::UpgradeManager& Pad(const std::string& name) { return Get<pizzeria::UpgradeManager>(name); }
  pizzeria::LevelManager& Level() { return Get<pizzeria::LevelManager>("Level"); }
  engine::GameObject& Countdown() { return Find("Countdown"); }
  engine::GameObject& MoneyStream() { return Find("Player/Money"); }
  std::vector<pizzeria::SoundEffectName> sounds() {
    std::vector<pizzeria::SoundEffectName> names;
    for (const auto& [name, option] : Get<RecordingAudio>("Sounds").played) names.push_back(name);
    return names;
  }

  void StepOn(const std::string& pad) {
    Teleport("Player", Find(pad).transform().position());
    RunFrames(1, kStepFrame);
  }
  void StepOff() {
    Teleport("Player", kOffThePads);
    RunFrames(1, kStepFrame);
  }
  // Physics steps until `done` holds (at most `limit`); the number of steps run.
  int StepsUntil(const std::function<bool()>& done, int limit = 400) {
    int steps = 0;
    while (steps < limit && !done()) {
      RunFrames(1, kStepFrame);
      ++steps;
    }
    return steps;
  }

  RecordingHud* hud = nullptr;
};

}  // namespace padtest
