/*
 * Takes one advertisement slot from Unloaded through Loading and Loaded to Showing, and starts the
 * next load after a close or a failed show. The network's answers arrive later and reach the slot
 * through a weak pointer, so those for a destroyed slot are dropped. Events go to the callbacks
 * stored last. A failed load is not repeated here: the slot stays Unloaded until LoadAd is called
 * again.
 */
#include "game/ads/RewardedAdModel.h"

#include <utility>

#include "engine/core/Log.h"

namespace pizzeria {

std::shared_ptr<RewardedAdModel> RewardedAdModel::Create(HouseAdNetwork& network, std::string pAdToken) {
  std::shared_ptr<RewardedAdModel> slot(new RewardedAdModel(network, std::move(pAdToken)));
  // Loading cannot start in the constructor, because weak_from_this works only once a shared_ptr
  // owns the slot.
  slot->LoadAd(std::nullopt);
  return slot;
}

void RewardedAdModel::LoadAd(std::optional<AdCallbacks> pAdCallback) {
  // Callbacks given while the slot is loading, loaded or showing are dropped, not stored.
  if (IsLoaded != AdStatus::Unloaded) return;
  if (pAdCallback) _adCallbacks = std::move(*pAdCallback);
  IsLoaded = AdStatus::Loading;
  const std::weak_ptr<RewardedAdModel> self = weak_from_this();
  _network->Load(_adToken, [self](std::shared_ptr<HouseAd> ad, const AdError* error) {
    const std::shared_ptr<RewardedAdModel> slot = self.lock();
    if (!slot) return;
    if (!ad || error) {
      slot->IsLoaded = AdStatus::Unloaded;
      if (slot->_adCallbacks.OnAdFailedToLoad) slot->_adCallbacks.OnAdFailedToLoad(error ? *error : AdError{});
      return;
    }
    slot->_instance = std::move(ad);
    // Success calls no callback; whoever waits for the load has to watch IsLoaded.
    slot->IsLoaded = AdStatus::Loaded;
  });
}

void RewardedAdModel::ShowAd(std::optional<AdCallbacks> pAdCallback) {
  // With nothing loaded, the given callbacks are neither stored nor called.
  if (!_instance) {
    IsLoaded = AdStatus::Unloaded;
    return;
  }
  if (pAdCallback) _adCallbacks = std::move(*pAdCallback);
  if (!_network->CanShow(*_instance)) return;
  IsLoaded = AdStatus::Showing;
  const std::weak_ptr<RewardedAdModel> self = weak_from_this();
  HouseAdNetwork::ShowEvents events;
  events.paid = [self](const AdPaidValue& value) {
    // The attribution service has no revenue call yet; the value still reaches the caller.
    static bool told = false;
    if (!told) {
      told = true;
      engine::Log::Message("advertisement revenue is not forwarded to attribution yet");
    }
    if (auto slot = self.lock(); slot && slot->_adCallbacks.OnAdPaidCallback)
      slot->_adCallbacks.OnAdPaidCallback(value);
  };
  events.impression = [self] {
    if (auto slot = self.lock(); slot && slot->_adCallbacks.OnAdImpressionRecordedCallback) {
      slot->_adCallbacks.OnAdImpressionRecordedCallback();
    }
  };
  events.opened = [self] {
    if (auto slot = self.lock(); slot && slot->_adCallbacks.OnAdFullScreenContentOpenedCallback) {
      slot->_adCallbacks.OnAdFullScreenContentOpenedCallback();
    }
  };
  events.closed = [self] {
    // The locked pointer keeps the slot alive until Closed returns, even if a callback releases
    // the last other reference.
    if (auto slot = self.lock()) slot->Closed();
  };
  events.failed = [self](const AdError& error) {
    if (auto slot = self.lock()) slot->ShowFailed(error);
  };
  // Only stores the reward; Closed hands it on.
  events.reward = [self](const AdReward& reward) {
    if (auto slot = self.lock()) slot->adReward = reward;
  };
  _network->Show(_instance, std::move(events));
}

void RewardedAdModel::Closed() {
  IsLoaded = AdStatus::Unloaded;
  // Copies: a callback may start another request on this slot.
  const AdCallbacks callbacks = _adCallbacks;
  // Taking the reward out of the slot keeps it from being paid again after a later show.
  const std::optional<AdReward> reward = std::exchange(adReward, std::nullopt);
  if (callbacks.OnAdFullScreenContentClosedCallback) callbacks.OnAdFullScreenContentClosedCallback();
  if (reward && callbacks.OnUserRewardEarnedCallback) callbacks.OnUserRewardEarnedCallback(*reward);
  _instance.reset();
  // If a callback has already called LoadAd, the status is Loading and this call returns at once,
  // leaving that request and its callbacks in place.
  LoadAd(std::nullopt);
}

void RewardedAdModel::ShowFailed(const AdError& error) {
  IsLoaded = AdStatus::Unloaded;
  // Copied for the same reason as in Closed. The error pointer passed on is meant for use during
  // the callback only.
  const AdCallbacks callbacks = _adCallbacks;
  if (callbacks.OnAdFullScreenContentFailedCallback) callbacks.OnAdFullScreenContentFailedCallback(&error);
  adReward.reset();
  _instance.reset();
  LoadAd(std::nullopt);
}

}  // namespace pizzeria
