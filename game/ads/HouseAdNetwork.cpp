/*
 * Simulates an advertisement network with a queue of delayed answers. Load and Show settle their
 * outcome during the call, but the answer goes through Later into pending_, and Update counts the
 * entries down and runs those that are due. Without regular calls to Update nobody gets an answer.
 * One random generator serves both loads and shows, so for a given seed the order of calls affects
 * the outcomes.
 */
#include "game/ads/HouseAdNetwork.h"

#include <utility>

namespace pizzeria {

// Members are initialised in declaration order: config_ must stay declared before nextShop_, which
// takes its size from it.
HouseAdNetwork::HouseAdNetwork(AdsConfig config, std::uint64_t seed)
    : config_(std::move(config)), random_(seed), nextShop_(config_.placements.size(), 0) {}

// The flag changes only when Update delivers this entry; a Load made before that fails with
// kNotInitializedCode.
void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
  Later(0, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

void HouseAdNetwork::Load(const std::string& token, LoadCallback onLoaded) {
  std::shared_ptr<HouseAd> ad;
  AdError error;
  const AdsConfig::Placement* placement = config_.Find(token);
  if (!initialized_) {
    error = {kNotInitializedCode, "the network is not initialised"};
  } else if (!placement) {
    error = {kNoFillCode, "no placement \"" + token + "\""};
  } else if (!Chance(config_.fillRate)) {
    error = {kNoFillCode, "no fill"};
  } else {
    // The subtraction requires Find to return a pointer into config_.placements. Shops take turns:
    // with three shops and next at 4, 4 % 3 = 1 picks the second. A placement must list at least
    // one shop.
    std::size_t& next = nextShop_[static_cast<std::size_t>(placement - config_.placements.data())];
    ad = std::make_shared<HouseAd>(HouseAd{token, placement->shops[next % placement->shops.size()], false});
    ++next;
  }
  // The error pointer refers to the copy held by this lambda, so a receiver that needs it after
  // the callback must copy it.
  Later(config_.loadLatencySeconds, [ad, error, onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    if (ad) {
      onLoaded(ad, nullptr);
    } else {
      onLoaded(nullptr, &error);
    }
  });
}

void HouseAdNetwork::Show(const std::shared_ptr<HouseAd>& ad, ShowEvents events) {
  if (!ad || ad->shown) return;
  // Set before the chance of failure is drawn, so a failed show uses the promotion up as well.
  ad->shown = true;
  auto shared = std::make_shared<ShowEvents>(std::move(events));
  if (!presenter_ || Chance(config_.showFailureRate)) {
    Later(0, [shared] {
      if (shared->failed) shared->failed(AdError{kShowFailedCode, "the advertisement could not be shown"});
    });
    return;
  }
  const AdPaidValue paid{config_.paidValueMicros, config_.currencyCode};
  presenter_(*ad, config_.watchSeconds, [this, shared](bool watched) {
    // The reward is granted during the show; the caller hears of it after the close.
    Later(0, [shared, watched] {
      // The reward goes first because RewardedAdModel stores it and pays it out when closed
      // arrives.
      if (watched && shared->reward) shared->reward(AdReward{"coins", 1});
      if (shared->closed) shared->closed();
    });
  });
  Later(0, [shared, paid] {
    if (shared->opened) shared->opened();
    if (shared->impression) shared->impression();
    if (shared->paid) shared->paid(paid);
  });
}

void HouseAdNetwork::Update(double realDeltaSeconds) {
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->dueIn -= realDeltaSeconds;
    // The tolerance absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1e-16, not 0.
    if (it->dueIn <= 1e-9) {
      due.push_back(std::move(it->deliver));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // An answer may ask for more; those wait for a later frame.
  for (auto& deliver : due) deliver();
}

void HouseAdNetwork::Later(double seconds, std::function<void()> deliver) {
  pending_.push_back({seconds, std::move(deliver)});
}

bool HouseAdNetwork::Chance(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

}  // namespace pizzeria
