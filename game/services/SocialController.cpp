#include "game/services/SocialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"

namespace pizzeria {
namespace {

constexpr int kUnlockedProgress = 100;

const char* NameOf(AchievementName name) {
  switch (name) {
    case AchievementName::Sell100Pizzas: return "Sell100Pizzas";
    case AchievementName::Sell10000Pizzas: return "Sell10000Pizzas";
    case AchievementName::Sell1000000Pizzas: return "Sell1000000Pizzas";
    case AchievementName::Millionaire: return "Millionaire";
    case AchievementName::LikeABee: return "LikeABee";
    case AchievementName::Welcome: return "Welcome";
    case AchievementName::ANiceDay: return "ANiceDay";
    case AchievementName::PizzaChain: return "PizzaChain";
  }
  return "Unknown";
}

std::string StoreKey(AchievementName name) { return std::string("achievement.") + NameOf(name); }

}  // namespace

SocialController* SocialController::Instance = nullptr;

const std::map<AchievementName, AchievementModel>& SocialController::AchievementList() {
  using enum AchievementType;
  static const std::map<AchievementName, AchievementModel> list = {
      {AchievementName::Sell100Pizzas, {"CgkI_pizzeria_sell100", "pizzeria.sell100", Unlock, 0}},
      {AchievementName::Sell10000Pizzas, {"CgkI_pizzeria_sell10000", "pizzeria.sell10000", Unlock, 0}},
      {AchievementName::Sell1000000Pizzas, {"CgkI_pizzeria_sell1000000", "pizzeria.sell1000000", Unlock, 0}},
      {AchievementName::Millionaire, {"CgkI_pizzeria_millionaire", "pizzeria.millionaire", Unlock, 0}},
      {AchievementName::LikeABee, {"CgkI_pizzeria_likeabee", "pizzeria.likeabee", Unlock, 0}},
      {AchievementName::Welcome, {"CgkI_pizzeria_welcome", "pizzeria.welcome", Unlock, 0}},
      {AchievementName::ANiceDay, {"CgkI_pizzeria_aniceday", "pizzeria.aniceday", Unlock, 0}},
      {AchievementName::PizzaChain, {"CgkI_pizzeria_pizzachain", "pizzeria.pizzachain", Increment, 3}},
  };
  return list;
}

int SocialController::StoredProgress(AchievementName pAchievementName) {
  return PlayerPrefsManager::store().GetInt(StoreKey(pAchievementName)).value_or(0);
}

void SocialController::StartSocial() {
  const bool signedIn = !ServicesConfig::Current().signInFails;
  _isAuthenticated = signedIn ? AuthenticateState::Authenticated : AuthenticateState::Unauthenticated;
  EventLog::Shared().Append("games", "signIn", {{"success", signedIn}});
  if (!signedIn) engine::Log::Message("games platform sign-in failed: achievements are not reported in this run");
}

void SocialController::AchievementHandler(AchievementName pAchievementName, double pValue, int pIncrementStep,
                                          std::function<void(bool)> pCallback) {
  if (_isAuthenticated == AuthenticateState::Unauthenticated) return;
  const auto found = AchievementList().find(pAchievementName);
  if (found == AchievementList().end()) return;
  const AchievementModel& model = found->second;
  const int before = StoredProgress(pAchievementName);
  int progress = before;
  if (model.AchievementType == AchievementType::Increment) {
    progress = std::min(model.totalIncrementStepCount,
                        before + std::clamp(pIncrementStep, 0, model.totalIncrementStepCount));
  } else if (pValue >= kUnlockedProgress) {
    progress = kUnlockedProgress;
  }
  const bool stored = progress == before || PlayerPrefsManager::store().SetInt(StoreKey(pAchievementName), progress);
  const int complete =
      model.AchievementType == AchievementType::Increment ? model.totalIncrementStepCount : kUnlockedProgress;
  EventLog::Shared().Append("games", "achievement",
                            {{"achievement", NameOf(pAchievementName)}, {"id", model.AndroidID}, {"progress", progress}});
  if (stored && before < complete && progress >= complete) {
    // The in-game toast of an unlock is not built yet; the unlock is written down.
    engine::Log::Message(std::string("achievement unlocked: ") + NameOf(pAchievementName));
  }
  if (pCallback) pCallback(stored);
}

void SocialController::Awake() { Instance = this; }

void SocialController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(SocialController)

}  // namespace pizzeria
