#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdCallbacks.h"
#include "game/ads/AdReward.h"
#include "game/ads/AdStatus.h"
#include "game/ads/HouseAdNetwork.h"

namespace pizzeria {

// One rewarded advertisement kept ready: it loads itself at creation and again
// after every show, and turns the network's events into the last caller's
// callbacks. The reward reaches the caller only after the close, and only when the
// advertisement was watched to its reward.
class RewardedAdModel : public std::enable_shared_from_this<RewardedAdModel> {
 public:
  // Creating a slot starts its loading.
  static std::shared_ptr<RewardedAdModel> Create(HouseAdNetwork& network, std::string pAdToken);

  // Starts loading unless the slot is busy; given callbacks replace the stored ones.
  void LoadAd(std::optional<AdCallbacks> pAdCallback);
  // Shows the loaded advertisement.
  void ShowAd(std::optional<AdCallbacks> pAdCallback);

  AdStatus IsLoaded = AdStatus::Unloaded;
  const std::string& adToken() const { return _adToken; }

 private:
  RewardedAdModel(HouseAdNetwork& network, std::string token) : _network(&network), _adToken(std::move(token)) {}
  void Closed();
  void ShowFailed(const AdError& error);

  HouseAdNetwork* _network;
  std::shared_ptr<HouseAd> _instance;
  std::string _adToken;
  AdCallbacks _adCallbacks;
  std::optional<AdReward> adReward;
};

}  // namespace pizzeria
