#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/autoplay/AutoplayShopReport.h"
#include "game/autoplay/ShopView.h"

namespace pizzeria {

// What an autoplay run achieved, built from the views the bot saw: one section per
// shop visited (AutoplayShopReport, in the order of the visits) and the run's
// totals: the coins every ten seconds, the phases, pads, features, bonuses and
// deliveries of all shops in time order, the items sold and eaten, the idle time.
class AutoplayReport {
 public:
  static constexpr double kCoinInterval = AutoplayShopReport::kSampleInterval;

  using PhaseReached = AutoplayShopReport::PhaseReached;
  using PadBought = AutoplayShopReport::PadBought;
  using FeatureBought = AutoplayShopReport::FeatureBought;
  using BonusTaken = AutoplayShopReport::BonusTaken;
  using DeliveryEvent = AutoplayShopReport::DeliveryEvent;
  // The most each pool held parked at one look during the run.
  struct LargestPools {
    int items = 0;
    int customers = 0;
    int cars = 0;
  };
  struct CoinSample {
    double time = 0;
    int coins = 0;
  };

  // Takes in one view at game time `time` (views come in time order); a view of
  // another shop than the last one opens that shop's section.
  void Observe(const ShopView& view, double time);
  // The bot stood still for `seconds` in the shop of its last view.
  void AddIdle(double seconds);
  // Notes that the run ended at `time` with these item-rule breaches.
  void Finish(double time, int itemRuleBreaches);

  nlohmann::ordered_json ToJson() const;
  // Writes the JSON to `file`; false (with `error` set) when it cannot be written.
  bool Write(const std::string& file, std::string& error) const;

  const std::vector<AutoplayShopReport>& shops() const { return shops_; }
  const std::vector<CoinSample>& coins() const { return coins_; }
  const LargestPools& largestPools() const { return largestPools_; }
  // The lists of every shop, in the order of the visits.
  std::vector<PhaseReached> phases() const;
  std::vector<PadBought> pads() const;
  std::vector<FeatureBought> features() const;
  std::vector<BonusTaken> bonuses() const;
  std::vector<DeliveryEvent> deliveriesAnswered() const;
  std::vector<DeliveryEvent> deliveriesPaid() const;
  long itemsSold() const;
  long itemsEaten() const;
  long coinsCollected() const;
  double idleSeconds() const;
  // When the level-map button first called for attention (a shop unlocked); -1 never.
  double mapMarkTime() const;

 private:
  template <class T, class Member>
  std::vector<T> Joined(Member member) const {
    std::vector<T> all;
    for (const AutoplayShopReport& shop : shops_) {
      const auto& list = (shop.*member)();
      all.insert(all.end(), list.begin(), list.end());
    }
    return all;
  }

  std::vector<AutoplayShopReport> shops_;
  std::vector<CoinSample> coins_;
  LargestPools largestPools_;
  double nextCoinSample_ = 0;
  double endTime_ = 0;
  int finalCoins_ = 0;
  int itemRuleBreaches_ = 0;
};

}  // namespace pizzeria
