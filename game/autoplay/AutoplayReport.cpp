#include "game/autoplay/AutoplayReport.h"

#include <fstream>

#include <glm/geometric.hpp>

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
  std::vector<std::pair<glm::vec3, int>> stock;
  for (const ViewedDesk& desk : view.desks) {
    for (const auto& [where, before] : deskStock_) {
      if (glm::length(where - desk.center) < 0.05f && desk.stock < before) itemsSold_ += before - desk.stock;
    }
    stock.emplace_back(desk.center, desk.stock);
  }
  deskStock_ = std::move(stock);
  for (const ViewedBonus& bonus : view.bonuses) {
    bool& running = bonusRunning_[bonus.name];
    if (bonus.effectRunning && !running) bonuses_.push_back({bonus.kind, bonus.name, time});
    running = bonus.effectRunning;
  }
  const ViewedPhone& phone = view.phone;
  for (int n = lastPhone_.answered; n < phone.answered; ++n) answered_.push_back({time, 0});
  if (phone.paid > lastPhone_.paid) paid_.push_back({time, phone.coinsPaid - lastPhone_.coinsPaid});
  if (phone.present || phone.answered > 0) lastPhone_ = phone;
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
  Json bonuses = Json::array();
  for (const auto& b : bonuses_) bonuses.push_back({{"kind", b.kind}, {"pickup", b.pickup}, {"time", b.time}});
  Json answered = Json::array();
  for (const auto& d : answered_) answered.push_back(d.time);
  Json paid = Json::array();
  for (const auto& d : paid_) paid.push_back({{"time", d.time}, {"coins", d.coins}});
  return Json{{"seconds", endTime_},
              {"finalCoins", finalCoins_},
              {"coinsCollected", coinsCollected_},
              {"itemsSold", itemsSold_},
              {"padsBought", static_cast<int>(pads_.size())},
              {"itemRuleBreaches", itemRuleBreaches_},
              {"phases", phases},
              {"coins", coins},
              {"pads", pads},
              {"bonuses", bonuses},
              {"deliveries", {{"answered", answered}, {"paid", paid}}}};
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
