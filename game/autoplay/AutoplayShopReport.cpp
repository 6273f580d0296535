/*
 * Turns snapshots of one shop into timed events by comparing each view with the state the earlier
 * ones left in the members. A rise in a level or a phone counter, or a flag going from off to on,
 * becomes an entry with the time of the view, while sales totals keep the highest count seen.
 * Views must therefore come in time order, and an event is dated by the look that noticed it.
 * ToJson only reads what was gathered.
 */
#include "game/autoplay/AutoplayShopReport.h"

#include <algorithm>
#include <cmath>

namespace pizzeria {

void AutoplayShopReport::Observe(const ShopView& view, double time) {
  if (!view.hasPlayer) return;
  // Only a change against the last entry is noted, so a phase the shop returns to is listed again.
  if (phases_.empty() || phases_.back().phase != view.phase) phases_.push_back({view.phase, time});
  const int coins = view.player.coins;
  progress_ = view.progress;
  // Samples lie on the run's ten-second grid from the first look in this shop.
  if (nextSample_ < 0) nextSample_ = std::ceil(time / kSampleInterval - 1e-9) * kSampleInterval;
  // Entering at 23 gives ceil(2.3) * 10 = 30 as the first sample. A view at 52 then writes 30, 40
  // and 50, all with the coins and progress seen now.
  while (time + 1e-9 >= nextSample_) {
    coins_.push_back({nextSample_, coins, view.progress});
    nextSample_ += kSampleInterval;
  }
  // Rounding up lets 79.2 count as 80. The test for a negative time keeps the first moment only.
  if (unlockShareTime_ < 0 && std::ceil(view.progress) >= kUnlockPercent) unlockShareTime_ = time;
  // A pad seen for the first time brings its saved level; only rises after that are purchases.
  for (const ViewedPad& pad : view.pads) {
    // try_emplace leaves an existing entry alone, so `it` holds the last known level and `fresh`
    // tells whether the alias is new.
    auto [it, fresh] = padLevels_.try_emplace(pad.alias, pad.level);
    if (fresh && seenShop_) it->second = 0;  // unlocked during the run: it started at 0
    // A jump from 1 to 3 between two looks gives two entries, for levels 2 and 3, both with this
    // time.
    for (int level = it->second + 1; level <= pad.level; ++level) pads_.push_back({pad.alias, level, time});
    // The stored level never falls, so a level that dips and comes back is not counted as bought
    // again.
    if (pad.level > it->second) it->second = pad.level;
  }
  // A room seen for the first time brings the saved levels of its features.
  for (const ViewedRoom& room : view.rooms) {
    // The prefix keeps features of the same name in the two groups apart, as both share one map.
    const std::string group = room.group == UpgradeModalOptions::Staff ? "Staff/" : "Player/";
    for (const ViewedRoom::Feature& feature : room.features) {
      auto [it, fresh] = featureLevels_.try_emplace(group + feature.name, feature.level);
      for (int level = it->second + 1; level <= feature.level; ++level) features_.push_back({it->first, level, time});
      if (feature.level > it->second) it->second = feature.level;
    }
  }
  // The shop counts its sales itself; stock seen leaving a desk between two looks
  // misses what was sold and restocked in between.
  itemsSold_ = std::max(itemsSold_, view.itemsSold);
  itemsEaten_ = std::max(itemsEaten_, view.itemsEaten);
  for (const auto& [kind, count] : view.soldByKind) {
    long& sold = soldByKind_[kind];
    sold = std::max(sold, count);
  }
  for (const ViewedBonus& bonus : view.bonuses) {
    // A new name starts as not running, so an effect already on at its first look is listed then.
    bool& running = bonusRunning_[bonus.name];
    if (bonus.effectRunning && !running) bonuses_.push_back({bonus.kind, bonus.name, time});
    running = bonus.effectRunning;
  }
  // Stations are told apart by their index. The list only grows, so a view with fewer stations
  // keeps the flags of the others.
  refilling_.resize(std::max(refilling_.size(), view.drinks.size()), false);
  for (size_t i = 0; i < view.drinks.size(); ++i) {
    if (view.drinks[i].refilling && !refilling_[i]) ++drinkRefills_;
    refilling_[i] = view.drinks[i].refilling;
  }
  const ViewedPhone& phone = view.phone;
  for (int n = lastPhone_.answered; n < phone.answered; ++n) answered_.push_back({time, 0});
  // Payments between two looks merge into one entry: coinsPaid going from 40 to 100 gives a single
  // entry of 60, even for two deliveries.
  if (phone.paid > lastPhone_.paid) paid_.push_back({time, phone.coinsPaid - lastPhone_.coinsPaid});
  // A view with no phone and no answers must not replace the counters, or the calls already listed
  // would count again once the phone is back.
  if (phone.present || phone.answered > 0) lastPhone_ = phone;
  // The -1 before the first look keeps the coins brought along from counting as collected. Falls
  // are ignored: 100, 80, 130 adds 50.
  if (lastCoins_ >= 0 && coins > lastCoins_) coinsCollected_ += coins - lastCoins_;
  lastCoins_ = coins;
  finalCoins_ = coins;
  if (view.mapMarkShown && mapMarkTime_ < 0) mapMarkTime_ = time;
  // Set at the end, because the pad loop above needs it still false during the first look.
  seenShop_ = true;
}

nlohmann::ordered_json AutoplayShopReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  const auto timeOrNull = [](double t) { return t < 0 ? Json() : Json(t); };
  Json phases = Json::array();
  for (const auto& p : phases_) phases.push_back({{"phase", p.phase}, {"time", p.time}});
  Json coins = Json::array();
  for (const auto& c : coins_) coins.push_back({{"time", c.time}, {"coins", c.coins}, {"progress", c.progress}});
  Json pads = Json::array();
  for (const auto& p : pads_) pads.push_back({{"alias", p.alias}, {"level", p.level}, {"time", p.time}});
  Json features = Json::array();
  for (const auto& f : features_) features.push_back({{"feature", f.feature}, {"level", f.level}, {"time", f.time}});
  Json bonuses = Json::array();
  for (const auto& b : bonuses_) bonuses.push_back({{"kind", b.kind}, {"pickup", b.pickup}, {"time", b.time}});
  Json answered = Json::array();
  // An answered call has no coins to report, so it is written as a bare time.
  for (const auto& d : answered_) answered.push_back(d.time);
  Json paid = Json::array();
  for (const auto& d : paid_) paid.push_back({{"time", d.time}, {"coins", d.coins}});
  // Made an object from the start, so that a shop without sales writes {} and not null.
  Json sold = Json::object();
  for (const auto& [kind, count] : soldByKind_) sold[kind] = count;
  return Json{{"shop", shop_},
              {"enteredAt", enteredAt_},
              {"leftAt", timeOrNull(leftAt_)},
              {"finalCoins", finalCoins_},
              {"finalProgress", progress_},
              {"unlockShareAt", timeOrNull(unlockShareTime_)},
              {"mapMarkShownAt", timeOrNull(mapMarkTime_)},
              {"coinsCollected", coinsCollected_},
              {"itemsSold", itemsSold_},
              {"soldByKind", sold},
              {"itemsEaten", itemsEaten_},
              {"idleSeconds", idleSeconds_},
              {"drinkRefills", drinkRefills_},
              {"padsBought", static_cast<int>(pads_.size())},
              {"featuresBought", static_cast<int>(features_.size())},
              {"phases", phases},
              {"coins", coins},
              {"pads", pads},
              {"features", features},
              {"bonuses", bonuses},
              {"deliveries", {{"answered", answered}, {"paid", paid}}}};
}

}  // namespace pizzeria
