#pragma once

#include <cstdint>

namespace pizzeria {

// The entries of the preference store. Each has its stored key string in
// PlayerPrefsManager::DataKeys.
enum class DataKey : std::int32_t {
  TotalPizzaSell = 0,
  TotalMoney = 1,
  FirstLoginDate = 2,
  PizzaChain = 3,
  UnlockedMillionaireAchievement = 4,
  UnlockedSell100Achievement = 5,
  UnlockedSell10000Achievement = 6,
  UnlockedSell1000000Achievement = 7,
  UnlockedWelcomeAchievement = 8,
  UnlockedANiceDayAchievement = 9,
  CompletedPizzaChainAchievement = 10,
  UnlockedLikeABeeAchievement = 11,
  UserAge = 12,
  UserAgeSent = 13,
};

}  // namespace pizzeria
