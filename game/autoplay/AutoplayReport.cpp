/*
 * Sorts the views of a run into one section per shop visit and adds the sections up on request. A
 * view goes to the last entry of shops_, the section still open; a different shop name closes it
 * and opens another, so coming back to an earlier shop gives that shop a second section. Coin
 * samples, pool peaks and the last coins are kept here for the whole run, while the joined lists
 * and sums are worked out from the sections at the moment of asking. Finish has to come before
 * ToJson or Write, or the end time and the breaches are written as 0.
 */
#include "game/autoplay/AutoplayReport.h"

#include <algorithm>
#include <fstream>

namespace pizzeria {

void AutoplayReport::Observe(const ShopView& view, double time) {
  // A view without a player is dropped whole: it opens no section, takes no coin sample and does
  // not count for the pools.
  if (!view.hasPlayer) return;
  if (shops_.empty() || shops_.back().shop() != view.shop) {
    // The time of the first view in the new shop closes the old section, so no gap is left between
    // the two.
    if (!shops_.empty()) shops_.back().Leave(time);
    shops_.emplace_back(view.shop, time);
  }
  shops_.back().Observe(view, time);
  // A late view fills every grid point passed since the last one with the coins seen now: with 20
  // due next, a view at 31 adds samples for 20 and 30. The 1e-9 accepts a time that rounding left
  // just short of a grid point.
  while (time + 1e-9 >= nextCoinSample_) {
    coins_.push_back({nextCoinSample_, view.player.coins});
    nextCoinSample_ += kCoinInterval;
  }
  finalCoins_ = view.player.coins;
  // Each maximum is taken on its own, so the three figures may come from different views.
  largestPools_.items = std::max(largestPools_.items, view.parkedItems);
  largestPools_.customers = std::max(largestPools_.customers, view.parkedCustomers);
  largestPools_.cars = std::max(largestPools_.cars, view.parkedCars);
}

void AutoplayReport::AddIdle(double seconds) {
  // Idle time before the first view with a player has no section to go to and is dropped.
  if (!shops_.empty()) shops_.back().AddIdle(seconds);
}

void AutoplayReport::Finish(double time, int itemRuleBreaches) {
  endTime_ = time;
  itemRuleBreaches_ = itemRuleBreaches;
}

std::vector<AutoplayReport::PhaseReached> AutoplayReport::phases() const {
  // Joined calls the given accessor on each section and copies the lists into a new one, so later
  // views do not change the result.
  return Joined<PhaseReached>(&AutoplayShopReport::phases);
}
std::vector<AutoplayReport::PadBought> AutoplayReport::pads() const {
  return Joined<PadBought>(&AutoplayShopReport::pads);
}
std::vector<AutoplayReport::FeatureBought> AutoplayReport::features() const {
  return Joined<FeatureBought>(&AutoplayShopReport::features);
}
std::vector<AutoplayReport::BonusTaken> AutoplayReport::bonuses() const {
  return Joined<BonusTaken>(&AutoplayShopReport::bonuses);
}
std::vector<AutoplayReport::DeliveryEvent> AutoplayReport::deliveriesAnswered() const {
  return Joined<DeliveryEvent>(&AutoplayShopReport::deliveriesAnswered);
}
std::vector<AutoplayReport::DeliveryEvent> AutoplayReport::deliveriesPaid() const {
  return Joined<DeliveryEvent>(&AutoplayShopReport::deliveriesPaid);
}

long AutoplayReport::itemsSold() const {
  long total = 0;
  for (const AutoplayShopReport& shop : shops_) total += shop.itemsSold();
  return total;
}
long AutoplayReport::itemsEaten() const {
  long total = 0;
  for (const AutoplayShopReport& shop : shops_) total += shop.itemsEaten();
  return total;
}
// Each shop keeps its own coins: the rises are counted shop by shop.
long AutoplayReport::coinsCollected() const {
  long total = 0;
  for (const AutoplayShopReport& shop : shops_) total += shop.coinsCollected();
  return total;
}
double AutoplayReport::idleSeconds() const {
  double total = 0;
  for (const AutoplayShopReport& shop : shops_) total += shop.idleSeconds();
  return total;
}
double AutoplayReport::mapMarkTime() const {
  for (const AutoplayShopReport& shop : shops_) {
    // Sections stand in the order of the visits, so the first one with a mark holds the earliest;
    // 0 is a real time, only negative means never.
    if (shop.mapMarkTime() >= 0) return shop.mapMarkTime();
  }
  return -1;
}

nlohmann::ordered_json AutoplayReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  Json phases = Json::array();
  Json pads = Json::array();
  Json features = Json::array();
  Json bonuses = Json::array();
  Json answered = Json::array();
  Json paid = Json::array();
  Json sections = Json::array();
  for (const AutoplayShopReport& shop : shops_) {
    // A copy: filling in leftAt below does not close the shop's own report.
    Json section = shop.ToJson();
    // A shop still open when the run ended is left at its end.
    if (shop.leftAt() < 0) section["leftAt"] = endTime_;
    for (auto& p : section["phases"])
      phases.push_back(Json{{"shop", shop.shop()}, {"phase", p["phase"]}, {"time", p["time"]}});
    // The entries are rebuilt with the shop's name, since an alias and a level alone would not
    // tell which shop they belong to.
    for (auto& p : section["pads"]) {
      pads.push_back(Json{{"shop", shop.shop()}, {"alias", p["alias"]}, {"level", p["level"]}, {"time", p["time"]}});
    }
    for (auto& f : section["features"]) {
      features.push_back(
          Json{{"shop", shop.shop()}, {"feature", f["feature"]}, {"level", f["level"]}, {"time", f["time"]}});
    }
    for (auto& b : section["bonuses"]) bonuses.push_back(b);
    for (auto& a : section["deliveries"]["answered"]) answered.push_back(a);
    for (auto& d : section["deliveries"]["paid"]) paid.push_back(d);
    // Moved last, because the loops above still read from it.
    sections.push_back(std::move(section));
  }
  Json coins = Json::array();
  for (const auto& c : coins_) coins.push_back({{"time", c.time}, {"coins", c.coins}});
  // A negative time is written as null below.
  const double mark = mapMarkTime();
  return Json{{"seconds", endTime_},
              {"finalCoins", finalCoins_},
              {"coinsCollected", coinsCollected()},
              {"itemsSold", itemsSold()},
              {"itemsEaten", itemsEaten()},
              {"padsBought", static_cast<int>(pads.size())},
              {"itemRuleBreaches", itemRuleBreaches_},
              {"largestPools",
               {{"items", largestPools_.items}, {"customers", largestPools_.customers}, {"cars", largestPools_.cars}}},
              {"idleSeconds", idleSeconds()},
              {"phases", phases},
              {"coins", coins},
              {"pads", pads},
              {"featuresBought", static_cast<int>(features.size())},
              {"features", features},
              {"mapMarkShownAt", mark < 0 ? Json() : Json(mark)},
              {"bonuses", bonuses},
              {"deliveries", {{"answered", answered}, {"paid", paid}}},
              {"shops", sections}};
}

bool AutoplayReport::Write(const std::string& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << ToJson().dump(2) << "\n";
  out.close();
  // The stream keeps its failure state from opening through writing to closing, so this one test
  // covers all three. It has to follow close(), which flushes the buffer and may be the first step
  // to fail.
  if (out) return true;
  error = "cannot write the autoplay report to " + file;
  return false;
}

}  // namespace pizzeria
