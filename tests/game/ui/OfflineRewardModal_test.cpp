/*
 * Checks the modal that offers coins earned while the player was away, from its appearance to the
 * payment. SetUp writes the save and opens the shop, so the modal is already up when a test
 * begins. Each way out is pressed in turn, and the saved money and the reward sound tell the ways
 * apart.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ShopHudFixture.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"

namespace {

using namespace hudtest;
using pizzeria::SoundEffectName;

// The first shop left ten hours ago in phase 5, entered with the shipped HUD.
class OfflineRewardModalTest : public ShopHudFixture {
 protected:
  void SetUp() override {
    // The date has to be in the save before OpenShop, as the time away is measured from it. The
    // money starts at 1000, so a single payment of 300 leaves 1300.
    Save([](pizzeria::GameData& game) {
      game.playerMoney = 1000;
      game.levels.Get("level-1")->levelProgress = 5;
      game.levels.Get("level-1")->UpdatedDate = std::chrono::system_clock::now() - std::chrono::hours(10);
    });
    OpenShop();
  }
  pizzeria::OfflineRewardModalModel& Modal() const { return Ui().offlineRewardModal; }
  bool ModalShown() const { return Modal().modalContainer->activeSelf(); }
  bool ClaimShown() const { return Modal().claimButton.buttonObject->activeSelf(); }
  static int Coins() { return pizzeria::DatabaseController::GetDataFromLocal<int>("playerMoney"); }
  int RewardSounds() const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [name, option] : sound->played) count += name == SoundEffectName::OfflineReward;
    return count;
  }
};

TEST_F(OfflineRewardModalTest, TheAmountIsShownAndTheClaimButtonOnlyAfterThreeSeconds) {
  ASSERT_TRUE(ModalShown());
  EXPECT_EQ(Modal().coinText->text(), "300");
  EXPECT_TRUE(Modal().adButton.buttonObject->activeSelf());
  EXPECT_FALSE(ClaimShown());
  RunSeconds(2.5);
  EXPECT_FALSE(ClaimShown());
  // 2.5 and 0.75 make 3.25 seconds, the first check being just before the three-second mark and
  // the second just after it.
  RunSeconds(0.75);
  EXPECT_TRUE(ClaimShown());
}

TEST_F(OfflineRewardModalTest, ClaimingPaysTheSingleAmountQuietlyAndCloses) {
  RunSeconds(3.25);
  Modal().claimButton.button->Press();
  EXPECT_FALSE(ModalShown());
  EXPECT_EQ(Coins(), 1300);
  EXPECT_EQ(RewardSounds(), 0);
}

TEST_F(OfflineRewardModalTest, WithoutAnAdvertisementToShowTheAdButtonPaysTheSingleAmountWithTheRewardSound) {
  Modal().adButton.button->Press();
  EXPECT_FALSE(ModalShown());
  EXPECT_EQ(Coins(), 1300);
  EXPECT_EQ(RewardSounds(), 1);
  // Runs past the moment when the claim button would appear. A second payment would show as 1600.
  RunSeconds(4);
  EXPECT_EQ(Coins(), 1300) << "paid once";
}

TEST_F(OfflineRewardModalTest, TheAdSystemsNotAvailableAnswerAlsoPaysTheSingleAmount) {
  // The ads controller is added only after SetUp has opened the modal, so the button has to find
  // it at the moment of the press.
  engine::GameObject& ads = engine.persistentScene().CreateGameObject("Ads");
  ads.AddComponent<pizzeria::AdsController>();
  ASSERT_NE(pizzeria::AdsController::Instance, nullptr);
  Modal().adButton.button->Press();
  EXPECT_EQ(Coins(), 1300);
  EXPECT_EQ(RewardSounds(), 1);
}

}  // namespace
