// The upgrade rooms of the shipped first shop: walking onto a room's carpet opens its
// modal with the saved levels and the design table's prices, the buttons buy levels
// that reach the character, the piles and the staff at once, and walking off closes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/characters/MainCharacter.h"
#include "game/level/LevelManager.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/ui/UIManager.h"
#include "support/ShippedShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using pizzeria::DatabaseController;
using pizzeria::GameData;
using pizzeria::LevelManager;
using pizzeria::MainCharacter;
using pizzeria::UIManager;
using pizzeria::UpgradableItemModel;
using pizzeria::UpgradeModalModel;

const std::string kShop = "level-1";
// Standing spots the tests jump between. The rooms share x and differ in z (6.4 against 2.6);
// kFloor lies off both carpets, so moving there closes an open modal.
const glm::vec3 kPlayerRoom{5.6f, 0, 6.4f};
const glm::vec3 kStaffRoom{5.6f, 0, 2.6f};
const glm::vec3 kFloor{1.5f, 0, 5.0f};

// An advertisement system whose every advertisement is watched to the end.
class WatchedAds : public pizzeria::AdsController {
 public:
  // The reward callback runs before ShowAd returns, so a test can check the save straight after
  // pressing the button. The callback may be unset, hence the test before calling it.
  void ShowAd(pizzeria::AdType, const std::string& adName, const pizzeria::AdCallbacks& callbacks, bool,
              bool) override {
    shown.push_back(adName);
    if (callbacks.OnUserRewardEarnedCallback) callbacks.OnUserRewardEarnedCallback(pizzeria::AdReward{"coin", 1});
  }
  std::vector<std::string> shown;
};

// level-1 from a save in which both upgrade rooms are open.
class UpgradeRooms : public testsupport::ShippedShopFixture {
 protected:
  // The constructor only prepares `save`; the shop is loaded later by Load(). A test can therefore
  // change coins or levels in its body first, as the 100-coin test does.
  UpgradeRooms() : ShippedShopFixture(7) {
    save.playerMoney = 1000;
    pizzeria::LevelModel& shop = *save.levels.Get(kShop);
    shop.levelProgress = 17;
    // Get() is dereferenced unchecked, so each alias has to exist in the prepared save.
    for (const char* alias : {"mainDoor", "cashRegister", "own-1", "table-1", "takeAwayCashRegister",
                              "takeAwayPackingTable", "staffUpgrade", "playerUpgrade"}) {
      shop.UpgradableObjects.Get(alias)->level = 1;
    }
  }

  // Call this after the last change to `save` and before using Player(), Ui() or
  // LevelManager::Instance.
  void Load() {
    LoadShop(kShop);
    // The camera first shows the guided pad; the character waits for it.
    RunSeconds(6);
  }
  MainCharacter& Player() const { return *shopScene()->Find("Player")->GetComponent<MainCharacter>(); }
  // Places the character directly instead of steering it, then runs 0.1 s so the simulation can
  // notice the carpet being entered or left.
  void WalkTo(const glm::vec3& where) {
    Player().transform().SetPosition(where);
    RunSeconds(0.1);
  }
  // How far the stick moves the character to the left in one second.
  float StrideOfOneSecond() {
    const glm::vec3 start = Player().transform().position();
    engine.System<engine::Input>().SetGamepadStick({-1, 0});
    RunSeconds(1);
    engine.System<engine::Input>().SetGamepadStick({0, 0});
    RunSeconds(0.1);
    return glm::length(Player().transform().position() - start);
  }
  UIManager& Ui() const { return *UIManager::Instance; }
  // Returns a reference into the modal, so a row fetched once shows later changes too. A missing
  // feature throws, which fails the test instead of handing back a wrong row.
  static const UpgradableItemModel& Row(const UpgradeModalModel& modal, const std::string& feature) {
    for (const auto& row : modal.upgradableItems) {
      if (row.featureDatabaseName == feature) return row;
    }
    throw std::runtime_error("no row " + feature);
  }
  static bool Shown(const pizzeria::UpgradeModalButtonModel& button) { return button.buttonObject->activeSelf(); }
  static std::string Price(const UpgradableItemModel& row) { return row.itemUpgradeButton.buttonText->text(); }
  // Gives one flag per child, in child order, true where the sprite is the active one. A feature
  // at level 1 of 5 reads true, false, false, false, false.
  static std::vector<bool> Pips(const UpgradableItemModel& row, const std::string& active) {
    std::vector<bool> on;
    const engine::Transform& pips = row.featureLevelWrapper->transform();
    for (int k = 0; k < pips.childCount(); ++k) {
      on.push_back(pips.GetChild(k).gameObject().GetComponent<engine::Image>()->sprite() == active);
    }
    return on;
  }
  // Fetches the data again on each call, so checks see what was stored and not just the manager's
  // running values.
  GameData Saved() const { return DatabaseController::GetDataFromLocal<GameData>(std::nullopt); }
  // The flag picks the table, because names such as "speed" and "capacity" exist for both player
  // and staff. The fetched data is held in a local so that the pointers from Get() stay valid.
  int SavedLevel(bool staff, const std::string& feature) const {
    const GameData saved = Saved();
    const pizzeria::LevelModel& shop = *saved.levels.Get(kShop);
    return (staff ? shop.staffFeatures : shop.playerFeatures).Get(feature)->level;
  }
  // Looks the price up by group, feature and the entry's own level number. Tests compare against
  // the design table this way, so a rebalanced price needs no change here.
  int Cost(pizzeria::UpgradeModalOptions group, const std::string& feature, int level) const {
    for (const auto& model : LevelManager::Instance->featuresUpgradeLevelDesign) {
      if (model.target != group || model.featureDatabaseName != feature) continue;
      for (const auto& entry : model.levelCostEarning) {
        if (entry.level == level) return entry.cost;
      }
    }
    throw std::runtime_error("no design entry");
  }
};

TEST_F(UpgradeRooms, ThePlayerRoomOpensItsModalAndABoughtSpeedLevelMovesTheCharacterFaster) {
  Load();
  const UpgradeModalModel& modal = Ui().playerUpgradeModal;
  ASSERT_FALSE(modal.UpgradeModal->activeSelf());
  WalkTo(kPlayerRoom);
  ASSERT_TRUE(modal.UpgradeModal->activeSelf()) << "walking onto the carpet opens the modal";
  EXPECT_FALSE(Ui().staffUpgradeModal.UpgradeModal->activeSelf());
  const UpgradableItemModel& speed = Row(modal, "speed");
  const int price = Cost(pizzeria::UpgradeModalOptions::Player, "speed", 1);
  EXPECT_EQ(Price(speed), std::to_string(price));
  EXPECT_TRUE(Shown(speed.itemAdButton));
  EXPECT_FALSE(Shown(speed.itemFirstMaxButton));

  // Measured at level 0 from the player room; the second stride starts from the same spot after
  // the purchase.
  const float before = StrideOfOneSecond();
  WalkTo(kFloor);
  EXPECT_FALSE(modal.UpgradeModal->activeSelf()) << "walking off the carpet closes the modal";
  EXPECT_FALSE(Shown(speed.itemUpgradeButton));
  WalkTo(kPlayerRoom);
  // The modal has now been opened twice. A second handler would make one press act twice and spoil
  // the coin and level checks below.
  ASSERT_EQ(speed.itemUpgradeButton.button->onClick().listenerCount(), 1) << "reopening adds no second handler";

  speed.itemUpgradeButton.button->Press();
  EXPECT_EQ(SavedLevel(false, "speed"), 1);
  EXPECT_EQ(Saved().playerMoney, 1000 - price);
  EXPECT_EQ(LevelManager::Instance->PlayerCoin(), 1000 - price);
  EXPECT_FLOAT_EQ(Player().PlayerSpeed(), LevelManager::Instance->PlayerSpeed());
  EXPECT_EQ(Pips(speed, Ui().upgradeModalLevelActiveImage), (std::vector<bool>{true, false, false, false, false}));
  // The button shows the cost of the next level, so owning level 1 brings up the price of level 2.
  EXPECT_EQ(Price(speed), std::to_string(Cost(pizzeria::UpgradeModalOptions::Player, "speed", 2)));

  const float after = StrideOfOneSecond();
  // The speed is a factor that stands at 1 before any purchase, so the ratio of the strides should
  // equal it. With a factor of 1.2, for instance, a stride of 4 would become 4.8.
  EXPECT_NEAR(after / before, LevelManager::Instance->PlayerSpeed(), 0.03f);
  // Without this, a purchase that changed nothing would pass the ratio check as 1 against 1.
  EXPECT_GT(LevelManager::Instance->PlayerSpeed(), 1.0f);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

struct PurchaseCase {
  const char* name;
  bool staff;
  const char* feature;
  // A function and not a number, because the cases are built before any shop is loaded; it is
  // called after the purchase.
  std::function<float()> value;  // the value the level reaches
};

// UpgradeRooms already brings in the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second copy of that base.
class RoomPurchases : public UpgradeRooms, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(RoomPurchases, TheCoinButtonBuysOneLevelAndItsValueArrivesAtOnce) {
  Load();
  const PurchaseCase& c = GetParam();
  const auto group = c.staff ? pizzeria::UpgradeModalOptions::Staff : pizzeria::UpgradeModalOptions::Player;
  WalkTo(c.staff ? kStaffRoom : kPlayerRoom);
  const UpgradeModalModel& modal = c.staff ? Ui().staffUpgradeModal : Ui().playerUpgradeModal;
  ASSERT_TRUE(modal.UpgradeModal->activeSelf());
  Row(modal, c.feature).itemUpgradeButton.button->Press();
  EXPECT_EQ(SavedLevel(c.staff, c.feature), 1);
  EXPECT_EQ(Saved().playerMoney, 1000 - Cost(group, c.feature, 1));
  // Stays at -1 if no design row matches, so the final comparison fails instead of passing on a
  // plausible default.
  float earning = -1;
  for (const auto& model : LevelManager::Instance->featuresUpgradeLevelDesign) {
    // Reads by position: index 1 is level 1 as long as the entries run in level order from 0.
    if (model.target == group && model.featureDatabaseName == c.feature) earning = model.levelCostEarning[1].earning;
  }
  EXPECT_FLOAT_EQ(c.value(), earning);
}

// Player speed is missing here because the test above covers it through the character's movement.
// The last argument names each case after its `name`, which must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Features, RoomPurchases,
    ::testing::Values(
        PurchaseCase{"PlayerCapacity", false, "capacity",
                     [] {
                       // Capacity is read from the character itself, which shows that the bought
                       // level got past the manager. It is cast to match the float the cases
                       // return.
                       const auto* player =
                           LevelManager::Instance->MainPlayer()->gameObject().GetComponent<MainCharacter>();
                       return static_cast<float>(player->maxCapacity());
                     }},
        PurchaseCase{"ProfitUp", false, "profitUp", [] { return LevelManager::Instance->PlayerProfitUp(); }},
        PurchaseCase{"StaffHiring", true, "hiring", [] { return LevelManager::Instance->StaffHiring(); }},
        PurchaseCase{"StaffSpeed", true, "speed", [] { return LevelManager::Instance->StaffSpeed(); }},
        PurchaseCase{"StaffCapacity", true, "capacity", [] { return LevelManager::Instance->StaffCapacity(); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The sounds the purchases play, heard in place of the shop's own audio.
shoptest::RecordingAudio& ListenToSounds(engine::Engine& engine) {
  // Adding the component makes it the current AudioController, and the check below confirms that.
  // It needs a loaded scene, and calling it after WalkTo keeps earlier sounds out of the record.
  // The scene's object owns the component.
  auto& audio = engine.activeScene()->CreateGameObject("Ears").AddComponent<shoptest::RecordingAudio>();
  EXPECT_EQ(pizzeria::AudioController::Instance, &audio);
  return audio;
}

// The play option is ignored; one matching effect anywhere in the record is enough.
bool Played(const shoptest::RecordingAudio& audio, pizzeria::SoundEffectName effect) {
  for (const auto& [name, option] : audio.played) {
    if (name == effect) return true;
  }
  return false;
}

TEST_F(UpgradeRooms, ABoughtLevelPlaysTheUpgradeSound) {
  Load();
  WalkTo(kPlayerRoom);
  auto& audio = ListenToSounds(engine);
  Row(Ui().playerUpgradeModal, "speed").itemUpgradeButton.button->Press();
  EXPECT_TRUE(Played(audio, pizzeria::SoundEffectName::UIUpgrade));
  EXPECT_FALSE(Played(audio, pizzeria::SoundEffectName::InsufficientCoin));
}

TEST_F(UpgradeRooms, WithoutEnoughCoinsNothingIsBought) {
  // Has to lie below the level 1 price of "speed", or the purchase would go through.
  save.playerMoney = 100;
  Load();
  WalkTo(kPlayerRoom);
  auto& audio = ListenToSounds(engine);
  const UpgradableItemModel& speed = Row(Ui().playerUpgradeModal, "speed");
  // Copied before the press, so the later comparison is with the old label and not the live one.
  const std::string price = Price(speed);
  speed.itemUpgradeButton.button->Press();
  EXPECT_EQ(SavedLevel(false, "speed"), 0);
  EXPECT_EQ(Saved().playerMoney, 100);
  EXPECT_EQ(Price(speed), price);
  EXPECT_FLOAT_EQ(Player().PlayerSpeed(), 1.0f);
  EXPECT_TRUE(Played(audio, pizzeria::SoundEffectName::InsufficientCoin)) << "the refusal is a sound";
  EXPECT_FALSE(Played(audio, pizzeria::SoundEffectName::UIUpgrade));
}

TEST_F(UpgradeRooms, TheAdvertisementButtonBuysOnlyForAWatchedAdvertisement) {
  Load();
  WalkTo(kPlayerRoom);
  const UpgradableItemModel& capacity = Row(Ui().playerUpgradeModal, "capacity");
  // No advertisement network: the request is refused and nothing is bought.
  capacity.itemAdButton.button->Press();
  EXPECT_EQ(SavedLevel(false, "capacity"), 0);

  // Added after the refused press, so the same button is tried first without and then with an
  // advertisement system. The short run that follows gives the component time to become the
  // current instance.
  auto& ads = engine.activeScene()->CreateGameObject("Ads").AddComponent<WatchedAds>();
  RunSeconds(0.05);
  ASSERT_EQ(pizzeria::AdsController::Instance, &ads);
  capacity.itemAdButton.button->Press();
  EXPECT_EQ(ads.shown, std::vector<std::string>{capacity.adName});
  EXPECT_EQ(SavedLevel(false, "capacity"), 1);
  EXPECT_EQ(Saved().playerMoney, 1000) << "an advertisement takes no coins";
}

TEST_F(UpgradeRooms, AFeatureAtTheTopLevelShowsTheMarkersInsteadOfTheButtons) {
  // One step below the top: the press below takes it from 4 to 5, and the large sum of coins keeps
  // the price from getting in the way.
  save.levels.Get(kShop)->playerFeatures.Get("profitUp")->level = 4;
  save.playerMoney = 100000;
  Load();
  WalkTo(kPlayerRoom);
  const UpgradableItemModel& profit = Row(Ui().playerUpgradeModal, "profitUp");
  EXPECT_EQ(Pips(profit, Ui().upgradeModalLevelActiveImage), (std::vector<bool>{true, true, true, true, false}));
  profit.itemUpgradeButton.button->Press();
  EXPECT_EQ(SavedLevel(false, "profitUp"), 5);
  EXPECT_FALSE(Shown(profit.itemUpgradeButton));
  EXPECT_FALSE(Shown(profit.itemAdButton));
  EXPECT_TRUE(Shown(profit.itemFirstMaxButton));
  EXPECT_TRUE(Shown(profit.itemSecondMaxButton));

  // Out and in again: the top level comes from the save file.
  WalkTo(kFloor);
  WalkTo(kPlayerRoom);
  EXPECT_TRUE(Shown(profit.itemFirstMaxButton));
  EXPECT_FALSE(Shown(profit.itemUpgradeButton));
  // Five lit pips after reopening, against four before the purchase.
  EXPECT_EQ(Pips(profit, Ui().upgradeModalLevelActiveImage), std::vector<bool>(5, true));
}

TEST_F(UpgradeRooms, ALevelThatCostsNothingIsOfferedFreeAndTakesNoCoins) {
  Load();
  // Changes the live design table after loading but before walking in, because the rows get their
  // prices when the modal opens.
  for (auto& model : LevelManager::Instance->featuresUpgradeLevelDesign) {
    if (model.featureDatabaseName == "hiring") model.levelCostEarning[1].cost = 0;
  }
  WalkTo(kStaffRoom);
  const UpgradableItemModel& hiring = Row(Ui().staffUpgradeModal, "hiring");
  // Compared with the language table's entry, so the check doesn't depend on the wording of one
  // language.
  EXPECT_EQ(Price(hiring), pizzeria::LocalizationController::LanguagePackage["FREE"]);
  hiring.itemUpgradeButton.button->Press();
  EXPECT_EQ(SavedLevel(true, "hiring"), 1);
  EXPECT_EQ(Saved().playerMoney, 1000);
}

TEST_F(UpgradeRooms, EnteringARoomWhoseModalIsAlreadyShownDoesNotPrepareItsRows) {
  Load();
  const UpgradeModalModel& modal = Ui().playerUpgradeModal;
  modal.UpgradeModal->SetActive(true);  // the HUD's toggle shows it without rows
  WalkTo(kPlayerRoom);
  // No handler on the button shows that the rows were skipped; the normal way in leaves exactly
  // one, as the first test checks.
  EXPECT_EQ(Row(modal, "speed").itemUpgradeButton.button->onClick().listenerCount(), 0);
}

TEST_F(UpgradeRooms, ARoomWallTurnsSeeThroughWhileThePlayerIsBehindIt) {
  Load();
  // The staff room's back wall stands between the camera and the front of the player room.
  const engine::GameObject* solid = shopScene()->Find("Shop/Staff Room/Wall Back/Fade/Solid");
  const engine::GameObject* glass = shopScene()->Find("Shop/Staff Room/Wall Back/Fade/Glass");
  // The objects are found by path, so a renamed wall stops the test here instead of dereferencing
  // null below.
  ASSERT_TRUE(solid && glass);
  EXPECT_TRUE(solid->activeSelf());
  EXPECT_FALSE(glass->activeSelf());
  // A spot between the two rooms in z (5.2 lies between 2.6 and 6.4). The extra 0.2 s gives the
  // swap time to happen, and both objects are checked so that one is shown while the other is
  // hidden.
  WalkTo({5.2f, 0, 5.2f});
  RunSeconds(0.2);
  EXPECT_FALSE(solid->activeSelf());
  EXPECT_TRUE(glass->activeSelf());
  WalkTo(kFloor);
  RunSeconds(0.2);
  EXPECT_TRUE(solid->activeSelf());
  EXPECT_FALSE(glass->activeSelf());
}

}  // namespace
