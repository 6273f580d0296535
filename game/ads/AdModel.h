#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/ads/AdType.h"

namespace pizzeria {

class RewardedAdModel;

// One advertisement placement of the scene's list.
struct AdModel {
  std::string adName;  // the name callers pass: "Bonus-Rewarded", "Offline-Rewarded"
  AdType adType = AdType::Rewarded;
  // The start screen waits for this placement's first loading pass.
  bool waitForAdLoading = false;
  int adCount = 1;  // advertisements kept loaded for the placement
  std::string androidToken;
  std::string iosToken;
  // The slots of the placement, made at the first loading pass.
  std::vector<std::shared_ptr<RewardedAdModel>> RewaredAds;

  static void RegisterFields(engine::FieldTable<AdModel>& t) {
    t.Field("adName", &AdModel::adName)
        .Field("adType", &AdModel::adType)
        .Field("waitForAdLoading", &AdModel::waitForAdLoading)
        .Field("adCount", &AdModel::adCount)
        .Field("androidToken", &AdModel::androidToken)
        .Field("iosToken", &AdModel::iosToken);
  }
};

}  // namespace pizzeria
