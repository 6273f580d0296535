#include "game/autoplay/AutoplayReport.h"

#include <algorithm>
#include <fstream>

namespace pizzeria {

void AutoplayReport::Observe(const ShopView& view, double time) {
  if (!view.hasPlayer) return;
  if (phases_.empty() || phases_.back().phase != view.phase) phases_.push_back({view.phase, time});
  const int coins = view.player.coins;
  while (time + 1e-9 >= nextCoinSample_) {
    coins_.push_back({nextCoinSample_, coins});
    nextCoinSample_ += kCoinInterval;
  }
  // A pad seen for the first time brings its saved level; only rises after that are purchases.
  for (const ViewedPad& pad : view.pads) {
    auto [it, fresh] = padLevels_.try_emplace(pad.alias, pad.level);
    if (fresh && seenShop_) it->second = 0;  // unlocked during the run: it started at 0
    for (int level = it->second + 1; level <= pad.level; ++level) pads_.push_back({pad.alias, level, time});
    if (pad.level > it->second) it->second = pad.level;
  }
  // The shop counts its sales itself; stock seen leaving a desk between two looks
  // misses what was sold and restocked in between.
  itemsSold_ = std::max(itemsSold_, view.itemsSold);
  itemsEaten_ = std::max(itemsEaten_, view.itemsEaten);
  if (lastCoins_ >= 0 && coins > lastCoins_) coinsCollected_ += coins - lastCoins_;
  lastCoins_ = coins;
  finalCoins_ = coins;
  seenShop_ = true;
}

void AutoplayReport::Finish(double time, int itemRuleBreaches) {
  endTime_ = time;
  itemRuleBreaches_ = itemRuleBreaches;
}

nlohmann::ordered_json AutoplayReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  Json phases = Json::array();
  for (const auto& p : phases_) phases.push_back({{"phase", p.phase}, {"time", p.time}});
  Json coins = Json::array();
  for (const auto& c : coins_) coins.push_back({{"time", c.time}, {"coins", c.coins}});
  Json pads = Json::array();
  for (const auto& p : pads_) pads.push_back({{"alias", p.alias}, {"level", p.level}, {"time", p.time}});
  return Json{{"seconds", endTime_},
              {"finalCoins", finalCoins_},
              {"coinsCollected", coinsCollected_},
              {"itemsSold", itemsSold_},
              {"itemsEaten", itemsEaten_},
              {"padsBought", static_cast<int>(pads_.size())},
              {"itemRuleBreaches", itemRuleBreaches_},
              {"phases", phases},
              {"coins", coins},
              {"pads", pads}};
}

bool AutoplayReport::Write(const std::string& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << ToJson().dump(2) << "\n";
  out.close();
  if (out) return true;
  error = "cannot write the autoplay report to " + file;
  return false;
}

}  // namespace pizzeria
