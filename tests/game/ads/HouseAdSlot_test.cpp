/*
 * Checks the age bands, the parsing of the advertisement settings and the life of a rewarded slot
 * on a simulated network. The slot tests move time by hand through the network's Update, and a
 * presenter keeps the closing function so that the test decides how a promotion ends. A slot goes
 * from Loading to Loaded to Showing and back to Loading, while its callbacks add words to one
 * shared list whose order is compared. Start has to run before a slot is created, because the
 * network pointer is null until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdAgeSettings.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/RewardedAdModel.h"

namespace {

using pizzeria::AdAgeSettings;
using pizzeria::AdCallbacks;
using pizzeria::AdError;
using pizzeria::AdReward;
using pizzeria::AdsConfig;
using pizzeria::AdStatus;
using pizzeria::HouseAdNetwork;
using pizzeria::RewardedAdModel;

TEST(AdAgeSettings, BandsFollowTheAge) {
  struct Case {
    float age;
    const char* rating;
    bool childDirected, underAgeOfConsent, consent, privacy;
  };
  // Ages 18 and 19 share the rating and the privacy consent, but userConsent is true only in the
  // rows from 19 on. The child flag ends between 12 and 15, where the under-age flag takes over
  // until 18.
  const Case cases[] = {
      {5, "G", true, false, false, false},   {7, "G", true, false, false, false},
      {10, "PG", true, false, false, false}, {12, "PG", true, false, false, false},
      {15, "T", false, true, false, true},   {18, "MA", false, false, false, true},
      {19, "MA", false, false, true, true},  {100, "MA", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    const AdAgeSettings s = AdAgeSettings::ForAge(c.age);
    EXPECT_EQ(s.maxContentRating, c.rating);
    EXPECT_EQ(s.childDirected, c.childDirected);
    EXPECT_EQ(s.underAgeOfConsent, c.underAgeOfConsent);
    EXPECT_EQ(s.userConsent, c.consent);
    EXPECT_EQ(s.privacyConsent, c.privacy);
  }
}

TEST(AdsConfig, ShippedFileReadsAndBadValuesAreNamed) {
  std::string error;
  EXPECT_TRUE(
      AdsConfig::Parse(R"({"fillRate": 0.5, "placements": [{"token": "t", "shops": ["A"]}]})", "ads.json", error));
  EXPECT_FALSE(AdsConfig::Parse(R"({"fillRate": 2})", "ads.json", error));
  // The message from the refused fillRate is checked before the next Parse call is given the same
  // string. It must name both the file and the field.
  EXPECT_NE(error.find("ads.json"), std::string::npos);
  EXPECT_NE(error.find("fillRate"), std::string::npos);
  EXPECT_FALSE(AdsConfig::Parse(R"({"placements": [{"token": "t"}]})", "ads.json", error));
  // Broken JSON has to come back as a failed parse, not as an exception.
  EXPECT_FALSE(AdsConfig::Parse("[", "ads.json", error));
}

// A network whose promotions the test closes itself: watched or not.
class SlotTest : public ::testing::Test {
 protected:
  // The tests pass rates of exactly 0 or 1, which makes each outcome certain whatever is drawn.
  AdsConfig Config(double fill, double showFailure) {
    AdsConfig config;
    config.loadLatencySeconds = 0.5;
    config.fillRate = fill;
    config.showFailureRate = showFailure;
    config.placements = {{"house", {"Burger Bay"}}};
    return config;
  }
  void Start(double fill = 1, double showFailure = 0) {
    network = std::make_unique<HouseAdNetwork>(Config(fill, showFailure), 7);
    network->SetPresenter([this](const pizzeria::HouseAd& ad, double, std::function<void(bool)> done) {
      shownShop = ad.shopName;
      close = std::move(done);
    });
    network->Initialize({});
    // A step of zero gives the network its turn after Initialize without using up any of the load
    // latency.
    network->Update(0);
  }
  // Ten additions of 0.1 stay just under 1 in floating point, so Wait(1) makes eleven updates,
  // about 1.1 s. That is well past the 0.5 s latency either way.
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) network->Update(0.1);
  }
  AdCallbacks Recording() {
    AdCallbacks c;
    c.OnAdFullScreenContentClosedCallback = [this] { events.push_back("closed"); };
    c.OnUserRewardEarnedCallback = [this](const AdReward&) { events.push_back("reward"); };
    c.OnAdFailedToLoad = [this](const AdError&) { events.push_back("load failed"); };
    c.OnAdFullScreenContentFailedCallback = [this](const AdError*) { events.push_back("show failed"); };
    return c;
  }

  std::unique_ptr<HouseAdNetwork> network;
  std::function<void(bool)> close;
  std::string shownShop;
  std::vector<std::string> events;
};

TEST_F(SlotTest, LoadsAfterTheLatencyNeverInsideTheCall) {
  Start();
  auto slot = RewardedAdModel::Create(*network, "house");
  EXPECT_EQ(slot->IsLoaded, AdStatus::Loading);
  network->Update(0.3);
  EXPECT_EQ(slot->IsLoaded, AdStatus::Loading);
  // The two steps add up to 0.6 s, past the latency of 0.5 s that the first one had not reached.
  network->Update(0.3);
  EXPECT_EQ(slot->IsLoaded, AdStatus::Loaded);
}

TEST_F(SlotTest, WatchedToTheEndPaysAfterTheCloseAndClosedEarlyDoesNot) {
  struct Case {
    bool watched;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{true, {"closed", "reward"}}, Case{false, {"closed"}}}) {
    SCOPED_TRACE(c.watched);
    events.clear();
    // Each case gets a new network. The slot below lives only for one pass, so it is gone before
    // the next Start replaces the network it was made with.
    Start();
    auto slot = RewardedAdModel::Create(*network, "house");
    Wait(1);
    slot->ShowAd(Recording());
    // No update runs between ShowAd and these checks, so the presenter has to be called inside
    // ShowAd.
    ASSERT_EQ(slot->IsLoaded, AdStatus::Showing);
    EXPECT_EQ(shownShop, "Burger Bay");
    ASSERT_TRUE(close);
    close(c.watched);
    EXPECT_TRUE(events.empty()) << "answers come from the network's next update";
    network->Update(0);
    EXPECT_EQ(events, c.events);
    // The slot loads its next advertisement at once.
    EXPECT_EQ(slot->IsLoaded, AdStatus::Loading);
  }
}

TEST_F(SlotTest, FailuresReachTheirCallbacks) {
  // No fill: the load fails and the stored callbacks hear it.
  Start(0, 0);
  auto empty = RewardedAdModel::Create(*network, "house");
  empty->LoadAd(Recording());  // busy loading: the callbacks are not taken
  Wait(1);
  EXPECT_EQ(empty->IsLoaded, AdStatus::Unloaded);
  EXPECT_TRUE(events.empty());
  // The first load failed without callbacks and the slot stayed Unloaded instead of trying again,
  // so this call is accepted and starts a second load.
  empty->LoadAd(Recording());
  Wait(1);
  EXPECT_EQ(events, std::vector<std::string>{"load failed"});

  // A show that fails: its callback, no reward, and the slot reloads.
  events.clear();
  Start(1, 1);
  auto failing = RewardedAdModel::Create(*network, "house");
  Wait(1);
  failing->ShowAd(Recording());
  // The failed show is reported by the network's update, as a close is.
  network->Update(0);
  EXPECT_EQ(events, std::vector<std::string>{"show failed"});
  EXPECT_EQ(failing->IsLoaded, AdStatus::Loading);
}

}  // namespace
