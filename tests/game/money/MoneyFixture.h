#pragma once

// A shop with money piles, an ATM and the player's body for the money tests: the
// level manager of the shop fixture with a chosen shop, phase and gift, a recording
// interface and sound, and helpers to build piles and walk the player onto them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"
#include "game/level/LevelManager.h"
#include "game/money/AtmController.h"
#include "game/money/MoneyController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"
#include "game/ui/UIManager.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace moneytest {

using namespace shoptest;

// The interface's reward offer, recorded: the test fires the callbacks itself.
class RecordingOffers : public pizzeria::UIManager {
 public:
  struct Offer {
    std::string image, title, definition;
    pizzeria::AdType adType;
    std::string adName;
    pizzeria::AdCallbacks callbacks;
    bool hasNoThanksAction;
    std::string rewardValue, claimKey, noThanksKey;
  };
  std::vector<Offer> offers;
  int resets = 0;

  using pizzeria::UIManager::AdModalHandler;
  void AdModalHandler(const std::string& pImage, const std::string& pTitleLocalizationKey,
                      const std::string& pDefinitionLocalizationKey, pizzeria::AdType pAdType,
                      const std::string& pAdName, pizzeria::AdCallbacks pAdCallbacks,
                      std::function<void()> pNoThanksCallback, const std::string& rewardValue,
                      const std::string& pClaimButtonLocalizationKey,
                      const std::string& pNoThanksButtonLocalizationKey) override {
    offers.push_back({pImage, pTitleLocalizationKey, pDefinitionLocalizationKey, pAdType, pAdName,
                      std::move(pAdCallbacks), static_cast<bool>(pNoThanksCallback), rewardValue,
                      pClaimButtonLocalizationKey, pNoThanksButtonLocalizationKey});
  }
  void ResetAdModal() override { ++resets; }
};

// An ATM whose shop progress the test sets.
class FixedProgressAtm : public pizzeria::AtmController {
 public:
  float progress = 0;
  static void RegisterFields(engine::FieldTable<FixedProgressAtm>& t) { t.Inherit<pizzeria::AtmController>(); }

 protected:
  float Progress() const override { return progress; }
};

inline const bool kMoneyTestComponentsRegistered = [] {
  engine::ComponentRegistry::Instance().Register<FixedProgressAtm>("FixedProgressAtm");
  return true;
}();

// Height of one row of bills: the bills are 0.25 high (exact in binary).
inline constexpr float kBillHeight = 0.25f;
// Where the player stands when it is on no pile.
inline const glm::vec3 kAway{-30, 0, -30};

struct PileLayout {
  std::string name = "Pile";
  glm::vec3 at{0, 0, 0};
  int bills = 4;
  bool gift = false;
  float animationDuration = 0.2f;
  glm::vec3 rotation{0, 0, 0};
};

class MoneyFixture : public ShopFixture {
 protected:
  MoneyFixture() {
    pizzeria::PlayerPrefsManager::UseStore(pizzeria::SqlitePreferenceStore::OpenInMemory());
    LevelFields()["_mainPlayer"] = "Player";
    Json player = Object(
        "Player", kAway,
        Json::array({Component("BoxCollider", {{"center", Vec({0, 0.9f, 0})}, {"size", Vec({0.6f, 1.8f, 0.6f})}}),
                     Component("Rigidbody", {{"bodyType", 1}})}));
    player["tag"] = "PlayerTag";
    Add(std::move(player));
  }
  ~MoneyFixture() override { pizzeria::PlayerPrefsManager::UseStore(nullptr); }

  Json& LevelFields() { return scene["objects"][0]["components"][0]["fields"]; }

  // The shop (0 for "level-1"), its saved phase and the gift of its first pile.
  void SetShop(int levelIndex, int phase = 0, int giftMoney = 0) {
    LevelFields()["level"] = levelIndex;
    LevelFields()["_giftMoney"] = giftMoney;
    save.levels.Get("level-" + std::to_string(levelIndex + 1))->levelProgress = phase;
  }

  // A pile: a trigger 4 × 2 × 4 on its own object, the stack body "Stack" with
  // the bills of the top row, and the money-flight effect "Effect", hidden.
  void AddPile(const PileLayout& layout) {
    Json bills = Json::array();
    Json billPaths = Json::array();
    for (int i = 0; i < layout.bills; ++i) {
      const std::string name = "Bill-" + std::to_string(i);
      bills.push_back(Object(name, {0.1f * static_cast<float>(i), 0, 0},
                             Json::array({Component("MeshRenderer", {{"size", Vec({0.5f, kBillHeight, 1})},
                                                                     {"center", Vec({0, kBillHeight / 2, 0})}})})));
      billPaths.push_back(layout.name + "/Stack/" + name);
    }
    Json effect = Object("Effect", {0, 1, 0});
    effect["active"] = false;
    Json pile = Object(
        layout.name, layout.at,
        Json::array(
            {Component("MoneyController", {{"_moneyObjects", billPaths},
                                           {"_moneyObjectTransform", layout.name + "/Stack"},
                                           {"_animationHandler", layout.name + "/Effect"},
                                           {"_animationDuration", layout.animationDuration},
                                           {"_isFirstMoney", layout.gift}}),
             Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({4, 2, 4})}})}),
        Json::array({Object("Stack", {0, 0, 0}, Json::array(), bills), effect}));
    pile["transform"]["rotation"] = Vec(layout.rotation);
    Add(std::move(pile));
  }

  // Builds the shop with the recording interface and sound and runs its first frame.
  void Open() {
    Load();
    engine::GameObject& services = Find("Board");
    sound = &services.AddComponent<RecordingAudio>();
    ui = &services.AddComponent<RecordingOffers>();
    RunFrames(1, kStepFrame);
  }

  pizzeria::LevelManager& Level() { return Get<pizzeria::LevelManager>("Level"); }
  pizzeria::MoneyController& Pile(const std::string& name = "Pile") { return Get<pizzeria::MoneyController>(name); }
  float StackHeight(const std::string& pile = "Pile") { return Find(pile + "/Stack").transform().position().y; }
  int ShownBills(const std::string& pile = "Pile") {
    int shown = 0;
    for (const auto& bill : Find(pile + "/Stack").children()) shown += bill->activeSelf() ? 1 : 0;
    return shown;
  }
  bool EffectShown(const std::string& pile = "Pile") { return Find(pile + "/Effect").activeSelf(); }
  int Collections() const {
    int count = 0;
    for (const auto& [name, option] : sound->played) count += name == pizzeria::SoundEffectName::MoneyCollect ? 1 : 0;
    return count;
  }
  void StepOn(const std::string& pile = "Pile", const glm::vec3& offset = {0.5f, 0, 0}) {
    Teleport("Player", Find(pile).transform().position() + offset);
  }
  void StepOff() { Teleport("Player", kAway); }
  // Frames of one physics step each.
  void Run(double seconds) { RunSeconds(seconds, kStepFrame); }

  RecordingAudio* sound = nullptr;
  RecordingOffers* ui = nullptr;
};

}  // namespace moneytest
