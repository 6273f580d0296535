#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "game/autoplay/ShopView.h"

namespace pizzeria {

// What an autoplay run achieved, built from the views the bot saw: the game time
// each phase was reached, the coins every ten seconds, every pad level bought and
// the items sold at the registers and eaten at the tables, and when the level map
// first marked a newly unlocked shop.
class AutoplayReport {
 public:
  static constexpr double kCoinInterval = 10.0;

  struct PhaseReached {
    int phase = 0;
    double time = 0;
  };
  struct CoinSample {
    double time = 0;
    int coins = 0;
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

  // Takes in one view at game time `time` (views come in time order).
  void Observe(const ShopView& view, double time);
  // Notes that the run ended at `time` with these item-rule breaches.
  void Finish(double time, int itemRuleBreaches);

  nlohmann::ordered_json ToJson() const;
  // Writes the JSON to `file`; false (with `error` set) when it cannot be written.
  bool Write(const std::string& file, std::string& error) const;

  const std::vector<PhaseReached>& phases() const { return phases_; }
  const std::vector<CoinSample>& coins() const { return coins_; }
  const std::vector<PadBought>& pads() const { return pads_; }
  const std::vector<FeatureBought>& features() const { return features_; }
  const std::vector<BonusTaken>& bonuses() const { return bonuses_; }
  const std::vector<DeliveryEvent>& deliveriesAnswered() const { return answered_; }
  const std::vector<DeliveryEvent>& deliveriesPaid() const { return paid_; }
  long itemsSold() const { return itemsSold_; }
  long itemsEaten() const { return itemsEaten_; }
  long coinsCollected() const { return coinsCollected_; }
  double mapMarkTime() const { return mapMarkTime_; }

 private:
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
  long itemsSold_ = 0;
  long itemsEaten_ = 0;
  long coinsCollected_ = 0;
  int lastCoins_ = -1;
  double nextCoinSample_ = 0;
  // When the level-map button first called for attention (a shop unlocked); -1 never.
  double mapMarkTime_ = -1;
  double endTime_ = 0;
  int finalCoins_ = 0;
  int itemRuleBreaches_ = 0;
  bool seenShop_ = false;
};

}  // namespace pizzeria
