#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/autoplay/AutoplayReport.h"
#include "support/ScratchFolder.h"

namespace {

using pizzeria::AutoplayReport;
using pizzeria::ShopView;
using pizzeria::ViewedDesk;
using pizzeria::ViewedPad;

ShopView View(int phase, int coins) {
  ShopView v;
  v.hasPlayer = true;
  v.phase = phase;
  v.player.coins = coins;
  return v;
}

ViewedPad Pad(const std::string& alias, int level) {
  ViewedPad p;
  p.alias = alias;
  p.level = level;
  return p;
}

TEST(AutoplayReportTest, PhasesAreStampedWhenTheyAreFirstSeen) {
  AutoplayReport report;
  report.Observe(ShopView{}, 0.0);  // still on the boot screen
  report.Observe(View(0, 0), 0.5);
  report.Observe(View(0, 0), 3.0);
  report.Observe(View(1, 0), 12.25);
  report.Observe(View(2, 0), 40.0);
  ASSERT_EQ(report.phases().size(), 3u);
  EXPECT_EQ(report.phases()[0].phase, 0);
  EXPECT_DOUBLE_EQ(report.phases()[0].time, 0.5);
  EXPECT_EQ(report.phases()[1].phase, 1);
  EXPECT_DOUBLE_EQ(report.phases()[1].time, 12.25);
  EXPECT_DOUBLE_EQ(report.phases()[2].time, 40.0);
}

TEST(AutoplayReportTest, CoinsAreSampledEveryTenSeconds) {
  AutoplayReport report;
  report.Observe(View(0, 180), 0.0);
  report.Observe(View(0, 150), 9.75);
  report.Observe(View(0, 90), 10.0);
  // A long look-out gap fills every sample it skipped with what is seen now.
  report.Observe(View(0, 300), 31.0);
  ASSERT_EQ(report.coins().size(), 4u);
  const int expected[] = {180, 90, 300, 300};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(report.coins()[i].time, 10.0 * static_cast<double>(i));
    EXPECT_EQ(report.coins()[i].coins, expected[i]) << "sample " << i;
  }
  EXPECT_EQ(report.coinsCollected(), 210);
}

TEST(AutoplayReportTest, EveryPadLevelBoughtIsListedOnce) {
  AutoplayReport report;
  ShopView first = View(0, 0);
  first.pads = {Pad("mainDoor", 0), Pad("cashRegister", 2)};  // a saved level is no purchase
  report.Observe(first, 1.0);
  ShopView later = first;
  later.pads[0].level = 1;
  report.Observe(later, 5.0);
  report.Observe(later, 6.0);
  later.pads[1].level = 4;                  // two levels between two looks
  later.pads.push_back(Pad("table-1", 1));  // unlocked and bought since the last look
  report.Observe(later, 9.0);
  ASSERT_EQ(report.pads().size(), 4u);
  EXPECT_EQ(report.pads()[0].alias, "mainDoor");
  EXPECT_EQ(report.pads()[0].level, 1);
  EXPECT_DOUBLE_EQ(report.pads()[0].time, 5.0);
  EXPECT_EQ(report.pads()[1].level, 3);
  EXPECT_EQ(report.pads()[2].level, 4);
  EXPECT_EQ(report.pads()[3].alias, "table-1");
  EXPECT_EQ(report.pads()[3].level, 1);
}

TEST(AutoplayReportTest, TheMapMarkIsStampedWhenFirstSeen) {
  AutoplayReport report;
  report.Observe(View(20, 0), 100.0);
  EXPECT_LT(report.mapMarkTime(), 0);
  EXPECT_TRUE(report.ToJson()["mapMarkShownAt"].is_null());
  ShopView marked = View(21, 0);
  marked.mapMarkShown = true;
  report.Observe(marked, 2358.5);
  report.Observe(marked, 2400.0);
  EXPECT_DOUBLE_EQ(report.mapMarkTime(), 2358.5);
  EXPECT_EQ(report.ToJson()["mapMarkShownAt"], 2358.5);
}

// Sales are the shop's own counts, not stock seen leaving the desks: an order sold
// and its desk restocked between two looks still counts.
TEST(AutoplayReportTest, ItemsSoldAndEatenAreTheShopsOwnCounts) {
  AutoplayReport report;
  ShopView v = View(0, 0);
  v.desks = {ViewedDesk{{1, 0, 1}, {}, 2, 5, false}};
  report.Observe(v, 0);
  v.itemsSold = 4;  // sold and restocked: the desk's stock looks the same
  v.itemsEaten = 2;
  report.Observe(v, 1);
  v.desks[0].stock = 1;  // stock taken by hand is no sale
  report.Observe(v, 2);
  EXPECT_EQ(report.itemsSold(), 4);
  EXPECT_EQ(report.itemsEaten(), 2);
  report.Finish(3, 0);
  EXPECT_EQ(report.ToJson()["itemsSold"], 4);
  EXPECT_EQ(report.ToJson()["itemsEaten"], 2);
}

TEST(AutoplayReportTest, WritesTheJsonAndSaysWhenItCannot) {
  testsupport::ScratchFolder folder;
  AutoplayReport report;
  report.Observe(View(0, 180), 0);
  report.Finish(12.5, 0);
  std::string error;
  const auto file = folder.path() / "report.json";
  ASSERT_TRUE(report.Write(file.string(), error)) << error;
  const auto json = nlohmann::json::parse(std::ifstream(file));
  EXPECT_DOUBLE_EQ(json["seconds"].get<double>(), 12.5);
  EXPECT_EQ(json["coins"][0]["coins"], 180);
  EXPECT_EQ(json["phases"][0]["phase"], 0);
  EXPECT_TRUE(json["pads"].is_array());

  EXPECT_FALSE(report.Write((folder.path() / "missing" / "report.json").string(), error));
  EXPECT_NE(error.find("missing/report.json"), std::string::npos) << error;
}

}  // namespace

namespace {

ShopView In(const std::string& shop, int phase, int coins, float progress = 0) {
  ShopView v = View(phase, coins);
  v.shop = shop;
  v.progress = progress;
  return v;
}

// A run through two shops: each has its own section with its own lists and counts,
// and the totals add them up. The shops' counters start again in the new scene.
TEST(AutoplayReportTest, EachShopVisitedHasItsOwnSection) {
  AutoplayReport report;
  ShopView first = In("level-1", 0, 100, 50);
  first.pads = {Pad("mainDoor", 0)};
  report.Observe(first, 1.0);
  first.pads[0].level = 1;
  first.itemsSold = 30;
  first.soldByKind = {{"Pizza", 30}};
  first.progress = 81.2f;  // rounded up: the unlock share
  report.Observe(first, 20.0);
  report.AddIdle(0.5);
  report.Observe(ShopView{}, 21.0);  // the cut scene: no shop
  ShopView second = In("level-2", 0, 90, 0);
  second.pads = {Pad("mainDoor", 0)};
  report.Observe(second, 25.0);
  second.pads[0].level = 1;
  second.itemsSold = 4;
  second.soldByKind = {{"Pizza", 3}, {"Drink", 1}};
  second.player.coins = 150;
  report.Observe(second, 40.0);
  report.Finish(45.0, 0);

  ASSERT_EQ(report.shops().size(), 2u);
  const auto& one = report.shops()[0];
  const auto& two = report.shops()[1];
  EXPECT_EQ(one.shop(), "level-1");
  EXPECT_DOUBLE_EQ(one.leftAt(), 25.0);
  EXPECT_DOUBLE_EQ(one.unlockShareTime(), 20.0);
  EXPECT_DOUBLE_EQ(one.idleSeconds(), 0.5);
  EXPECT_EQ(two.shop(), "level-2");
  EXPECT_DOUBLE_EQ(two.enteredAt(), 25.0);
  EXPECT_LT(two.unlockShareTime(), 0);
  ASSERT_EQ(two.pads().size(), 1u) << "the same alias in the next shop is bought again";
  EXPECT_DOUBLE_EQ(two.pads()[0].time, 40.0);
  EXPECT_EQ(report.pads().size(), 2u);
  EXPECT_EQ(report.itemsSold(), 34);
  EXPECT_EQ(report.coinsCollected(), 60);  // 90 to 150 in the second shop

  const auto json = report.ToJson();
  EXPECT_EQ(json["shops"][1]["soldByKind"]["Drink"], 1);
  EXPECT_EQ(json["shops"][1]["leftAt"], 45.0) << "the shop open at the end is left at the end";
  EXPECT_EQ(json["pads"][1]["shop"], "level-2");
  EXPECT_TRUE(json["shops"][1]["unlockShareAt"].is_null());
  // Progress is sampled with the coins on the run's ten-second grid.
  EXPECT_EQ(json["shops"][0]["coins"][0]["time"], 10.0);
  EXPECT_EQ(json["shops"][0]["coins"][1]["progress"], 81.2f);
  EXPECT_EQ(json["shops"][1]["coins"][0]["time"], 30.0);
}

}  // namespace
