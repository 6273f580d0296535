#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/autoplay/ShopView.h"

namespace pizzeria {

// What the bot achieved in one shop of a run, from the views it saw there: when
// each phase was reached, the coins and the progress every ten seconds, every pad
// and feature level bought, the items sold by kind and eaten, the bonuses, the
// deliveries, the time it stood idle, and when the shop reached the share that
// opens the next one.
class AutoplayShopReport {
 public:
  static constexpr double kSampleInterval = 10.0;
  // The share of pads (rounded up) that opens the next shop.
  static constexpr float kUnlockPercent = 80.0f;

  struct PhaseReached {
    int phase = 0;
    double time = 0;
  };
  struct CoinSample {
    double time = 0;
    int coins = 0;
    float progress = 0;
  };
  struct PadBought {
    std::string alias;
    int level = 0;
    double time = 0;
  };
  // A feature level bought in an upgrade room; the feature is "Player/speed", "Staff/hiring", ...
  struct FeatureBought {
    std::string feature;
    int level = 0;
    double time = 0;
  };
  struct BonusTaken {
    std::string kind;
    std::string pickup;
    double time = 0;
  };
  struct DeliveryEvent {
    double time = 0;
    long coins = 0;  // paid: the coins the courier paid
  };

  AutoplayShopReport(std::string shop, double enteredAt) : shop_(std::move(shop)), enteredAt_(enteredAt) {}

  // Takes in one view of this shop at game time `time` (views come in time order).
  void Observe(const ShopView& view, double time);
  void AddIdle(double seconds) { idleSeconds_ += seconds; }
  // The bot went on to another shop (or the run ended) at `time`.
  void Leave(double time) { leftAt_ = time; }

  nlohmann::ordered_json ToJson() const;

  const std::string& shop() const { return shop_; }
  double enteredAt() const { return enteredAt_; }
  double leftAt() const { return leftAt_; }
  const std::vector<PhaseReached>& phases() const { return phases_; }
  const std::vector<CoinSample>& coins() const { return coins_; }
  const std::vector<PadBought>& pads() const { return pads_; }
  const std::vector<FeatureBought>& features() const { return features_; }
  const std::vector<BonusTaken>& bonuses() const { return bonuses_; }
  const std::vector<DeliveryEvent>& deliveriesAnswered() const { return answered_; }
  const std::vector<DeliveryEvent>& deliveriesPaid() const { return paid_; }
  const std::map<std::string, long>& soldByKind() const { return soldByKind_; }
  long itemsSold() const { return itemsSold_; }
  long itemsEaten() const { return itemsEaten_; }
  long coinsCollected() const { return coinsCollected_; }
  int finalCoins() const { return finalCoins_; }
  float progress() const { return progress_; }
  double idleSeconds() const { return idleSeconds_; }
  // Refills of the drink stations the owner started.
  int drinkRefills() const { return drinkRefills_; }
  // When the shop first reached the unlock share; -1 never.
  double unlockShareTime() const { return unlockShareTime_; }
  // When the level-map button first called for attention (the next shop opened); -1 never.
  double mapMarkTime() const { return mapMarkTime_; }

 private:
  std::string shop_;
  double enteredAt_ = 0;
  double leftAt_ = -1;
  std::vector<PhaseReached> phases_;
  std::vector<CoinSample> coins_;
  std::vector<PadBought> pads_;
  std::map<std::string, int> padLevels_;
  std::vector<FeatureBought> features_;
  std::map<std::string, int> featureLevels_;
  std::vector<BonusTaken> bonuses_;
  std::map<std::string, bool> bonusRunning_;
  std::vector<DeliveryEvent> answered_;
  std::vector<DeliveryEvent> paid_;
  ViewedPhone lastPhone_;
  std::map<std::string, long> soldByKind_;
  long itemsSold_ = 0;
  long itemsEaten_ = 0;
  long coinsCollected_ = 0;
  int lastCoins_ = -1;
  int finalCoins_ = 0;
  float progress_ = 0;
  double nextSample_ = -1;
  double idleSeconds_ = 0;
  double unlockShareTime_ = -1;
  double mapMarkTime_ = -1;
  bool seenShop_ = false;
  int drinkRefills_ = 0;
  std::vector<bool> refilling_;
};

}  // namespace pizzeria
