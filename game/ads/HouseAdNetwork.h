#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/ads/AdAgeSettings.h"
#include "game/ads/AdError.h"
#include "game/ads/AdPaidValue.h"
#include "game/ads/AdReward.h"
#include "game/ads/AdsConfig.h"

namespace pizzeria {

// One loaded promotion: another of our shops.
struct HouseAd {
  std::string token;
  std::string shopName;
  bool shown = false;  // a promotion is shown once
};

// The advertisement network of the game: it serves promotions of our own shops.
// It behaves like a platform network: initialise, load, show, and every answer
// arrives later, from Update on the main thread, never inside the call that asked.
// Loads take the configured real time and fail at the configured rate; a show opens
// the presenter (the full-screen promotion) or fails at the configured rate.
class HouseAdNetwork {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<HouseAd>, const AdError*)>;
  struct ShowEvents {
    std::function<void(const AdPaidValue&)> paid;
    std::function<void()> impression;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failed;
    std::function<void(const AdReward&)> reward;
  };
  // Shows a promotion full-screen for the given seconds and calls done(watched) when
  // the player closes it; watched is true once the countdown has ended.
  using Presenter = std::function<void(const HouseAd&, double seconds, std::function<void(bool watched)> done)>;

  static constexpr int kNoFillCode = 3;
  static constexpr int kShowFailedCode = 4;
  static constexpr int kNotInitializedCode = 5;

  HouseAdNetwork(AdsConfig config, std::uint64_t seed);

  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  void SetRequestConfiguration(const AdAgeSettings& settings) { settings_ = settings; }
  const AdAgeSettings& requestConfiguration() const { return settings_; }
  void DisableMediation() { mediationEnabled_ = false; }
  bool mediationEnabled() const { return mediationEnabled_; }
  bool initialized() const { return initialized_; }
  const AdsConfig& config() const { return config_; }

  void Initialize(std::function<void()> onComplete);
  void Load(const std::string& token, LoadCallback onLoaded);
  bool CanShow(const HouseAd& ad) const { return !ad.shown; }
  void Show(const std::shared_ptr<HouseAd>& ad, ShowEvents events);
  // Main thread, once a frame: hands out the answers that are due.
  void Update(double realDeltaSeconds);

 private:
  struct Pending {
    double dueIn = 0;
    std::function<void()> deliver;
  };
  void Later(double seconds, std::function<void()> deliver);
  bool Chance(double rate);

  AdsConfig config_;
  std::mt19937_64 random_;
  Presenter presenter_;
  AdAgeSettings settings_;
  bool mediationEnabled_ = true;
  bool initialized_ = false;
  std::vector<Pending> pending_;
  std::vector<std::size_t> nextShop_;  // per placement, the shop its next promotion shows
};

}  // namespace pizzeria
