// The phone orders and the bonus pickups of the first shop as it ships, in a save
// that has reached the drive-through: the pickups are on and the packing table
// brings the phone. The player is moved by hand; touches go through the input model.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/MainCharacter.h"
#include "game/delivery/MotorcycleController.h"
#include "game/delivery/PhoneController.h"
#include "game/delivery/UberEatsController.h"
#include "game/level/LevelManager.h"
#include "game/localization/LocalizationController.h"
#include "game/money/Bonus.h"
#include "game/money/BonusManager.h"
#include "game/persistence/DatabaseController.h"
#include "game/ui/UIManager.h"
#include "support/ShippedShopFixture.h"

namespace {

using pizzeria::Bonus;
using pizzeria::MainCharacter;
using pizzeria::MotorcycleController;
using pizzeria::MotorMode;
using pizzeria::UberEatsController;

// The phase after the first drive-through sale: the pickups are on and the packing table stands.
constexpr int kPhaseAfterDriveThru = 15;
const glm::vec3 kOutOfTheWay{-4.0f, 0, 2.5f};

class Level1Errands : public testsupport::ShippedShopFixture {
 protected:
  Level1Errands() : ShippedShopFixture(11) {
    pizzeria::LevelModel& shop = *save.levels.Get("level-1");
    shop.levelProgress = kPhaseAfterDriveThru;
    for (const char* alias :
         {"mainDoor", "cashRegister", "own-1", "table-1", "takeAwayCashRegister", "takeAwayPackingTable"}) {
      shop.UpgradableObjects[alias].level = 1;
    }
    // In the game the language package comes with the start scene; the shop runs alone here.
    engine.persistentScene().CreateGameObject("Localization").AddComponent<pizzeria::LocalizationController>();
  }

  ~Level1Errands() override {
    for (const auto& error : errors) ADD_FAILURE() << "logged: " << error;
  }

  // Loads the shop; with `fresh` the save above is written first, else the file stays.
  void Load(bool fresh = true) {
    LoadShop("level-1", fresh);
    engine.RunFrame(kFrame);
    Place(kOutOfTheWay);
  }

  engine::GameObject& Find(const std::string& path) const {
    engine::GameObject* found = shopScene()->Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  MainCharacter& Player() const { return *Find("Player").GetComponent<MainCharacter>(); }
  void Place(glm::vec3 position) { Player().transform().SetPosition(position); }
  UberEatsController& Orders() const { return *UberEatsController::instance; }
  MotorcycleController& Courier() const { return *Orders().motorcycle(); }
  Bonus& Pickup(const std::string& name) const { return *Find("Shop/" + name).GetComponent<Bonus>(); }
  pizzeria::UIManager& Interface() const { return *pizzeria::UIManager::Instance; }
  bool OfferShown() const {
    const engine::GameObject* modal = Interface().admodal.adModalContainer.get();
    return modal && modal->activeSelf();
  }
  int Coins() const { return pizzeria::LevelManager::Instance->PlayerCoin(); }

  void Touch(bool down) {
    auto& input = engine.System<engine::Input>();
    if (down) {
      input.QueueTouchDown(0, {10, 10});
    } else {
      input.QueueTouchUp(0, {10, 10});
    }
    engine.RunFrame(kFrame);
  }

  static void Click(pizzeria::CustomButtonModel& button) {
    ASSERT_TRUE(button.buttonObject.get() && button.buttonObject->activeSelf()) << "the button is not shown";
    button.button->onClick().Invoke();
  }

  // Rings the phone, answers it and waits for the courier at the pick-up point.
  void CourierWaiting() {
    ASSERT_TRUE(RunUntil([&] { return Orders().phone()->isRinging(); }, Orders().visitingFrequency() + 1));
    Place(Orders().phone()->transform().position() + glm::vec3(0.6f, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return Orders().targetChanged(); }, 8)) << "the call was not answered";
    Place(kOutOfTheWay);
    ASSERT_TRUE(RunUntil([&] { return Courier().motorMode() == MotorMode::WaitForOrder; }, 40))
        << "the courier did not reach the pick-up point";
  }

  bool HandBox() {
    engine::GameObject* box =
        pizzeria::LevelManager::Instance->InstantiateNewObject(pizzeria::ObjectType::PizzaBox, Player().transform());
    return box && Courier().GetTheObject(*box, true);
  }
};

TEST_F(Level1Errands, AMissedCallEndsWithoutPenaltyAndTheNextComesAfterTheFullInterval) {
  Load();
  const float interval = Orders().visitingFrequency();
  ASSERT_TRUE(RunUntil([&] { return Orders().phone()->isRinging(); }, interval + 1));
  EXPECT_TRUE(Orders().pointer()->activeSelf());
  const int coins = Coins();
  RunSeconds(pizzeria::PhoneController::kRingSeconds - 0.5);
  EXPECT_TRUE(Orders().phone()->isRinging());
  RunSeconds(1);
  EXPECT_FALSE(Orders().phone()->isRinging());
  EXPECT_FALSE(Orders().anyActiveOrder());
  EXPECT_FALSE(Orders().pointer()->activeSelf());
  EXPECT_EQ(Coins(), coins);
  RunSeconds(interval - 1.5);
  EXPECT_FALSE(Orders().phone()->isRinging()) << "the idle time starts again from the missed call";
  RunSeconds(2);
  EXPECT_TRUE(Orders().phone()->isRinging());
}

TEST_F(Level1Errands, AnsweringTalksOnThePhoneAndTheCourierTakesOnlyItsBoxes) {
  Load();
  CourierWaiting();
  EXPECT_EQ(Player().characterType(), pizzeria::CharacterType::Normal) << "the call has ended";
  EXPECT_TRUE(Find("Shop/Packing Table/Phone Orders/Pick-up Zone").activeSelf());
  const int size = Courier().orderSize();
  EXPECT_GE(size, MotorcycleController::kFewestBoxes);

  engine::GameObject* pizza =
      pizzeria::LevelManager::Instance->InstantiateNewObject(pizzeria::ObjectType::Pizza, Player().transform());
  ASSERT_NE(pizza, nullptr);
  EXPECT_FALSE(Courier().GetTheObject(*pizza, true)) << "a pizza is not a box";

  const int coins = Coins();
  for (int i = 0; i < size; ++i) ASSERT_TRUE(HandBox()) << "box " << i;
  EXPECT_FALSE(HandBox()) << "a box beyond the order";
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Interface().admodal.adModalClaimButton.buttonText->text(), "Get x2");
  EXPECT_EQ(Interface().admodal.adModalDefinition->text(),
            "You earned " + pizzeria::UIManager::FormatCoinCount(40L * size) + "!");
  // No advertisement can be shown yet: the single bill is paid, once.
  Click(Interface().admodal.adModalClaimButton);
  EXPECT_EQ(Coins(), coins + 40 * size);
  EXPECT_EQ(Courier().motorMode(), MotorMode::Die);
  ASSERT_TRUE(RunUntil([&] { return !Orders().anyActiveOrder(); }, 30)) << "the courier did not drive away";
  EXPECT_FALSE(Find("Shop/Packing Table/Phone Orders/Motorcycle").activeSelf());
  EXPECT_EQ(Coins(), coins + 40 * size);
}

TEST_F(Level1Errands, TheOrderTimerRunsFromTheAnswerAndATimeoutPaysTheBoxesHandedOver) {
  Load();
  CourierWaiting();
  const double arrived = engine.time().time();
  const int coins = Coins();
  ASSERT_TRUE(HandBox());
  // The drive-in took some of the 120 s.
  ASSERT_TRUE(RunUntil([&] { return Courier().motorMode() == MotorMode::Die; }, MotorcycleController::kOrderSeconds));
  EXPECT_LT(engine.time().time() - arrived, MotorcycleController::kOrderSeconds - 1);
  EXPECT_EQ(Coins(), coins + 40);
  EXPECT_FALSE(OfferShown()) << "a timed-out order offers nothing";
}

TEST_F(Level1Errands, AnOfferClosedUnansweredStillPaysTheCourier) {
  Load();
  CourierWaiting();
  const int coins = Coins();
  while (Courier().receivedObjectCount() < Courier().orderSize()) ASSERT_TRUE(HandBox());
  ASSERT_TRUE(OfferShown());
  // Another offer takes the screen (the player walked to the ATM).
  Interface().ResetAdModal();
  EXPECT_EQ(Coins(), coins + 40 * Courier().orderSize());
  EXPECT_EQ(Courier().motorMode(), MotorMode::Die);
}

TEST(DeliveryRules, PaymentPerBoxAndOrderSize) {
  struct Price {
    const char* level;
    int multiplier;
  };
  for (const Price& c : {Price{"level-1", 40}, Price{"level-2", 120}, Price{"level-3", 360}, Price{"level-4", 1080},
                         Price{"shop", 40}}) {
    EXPECT_EQ(UberEatsController::PriceMultiplier(c.level), c.multiplier) << c.level;
  }
  // On level 2 five boxes pay 600.
  EXPECT_EQ(5 * UberEatsController::PriceMultiplier("level-2"), 600);
  struct Size {
    float progress;
    int draw;
    int boxes;
  };
  for (const Size& c : {Size{0, 0, 2}, Size{0.2f, -3, 2}, Size{0.55f, -1, 4}, Size{1, 0, 10}, Size{1, -3, 7}}) {
    EXPECT_EQ(MotorcycleController::OrderSize(c.progress, c.draw), c.boxes) << c.progress << " " << c.draw;
  }
}

TEST(DeliveryRules, PointerHoversOverAnOnScreenTargetAndSitsAtTheEdgeOtherwise) {
  struct Case {
    const char* name;
    float vx, vy;
    bool motorcycle;
    glm::vec2 position;
    float body, icon;
  };
  // A 1080 × 1920 canvas: the limits are 430 and 850 from the middle.
  const Case cases[] = {
      {"phone in the middle", 0.5f, 0.5f, false, {0, 250}, -90, -270},
      {"courier in the middle", 0.5f, 0.5f, true, {0, 450}, -90, -270},
      {"phone near the top", 0.5f, 0.9f, false, {0, 850}, -90, -270},
      {"upper left, off screen", -0.5f, 1.5f, false, {-430, 850}, 119.3577f, -119.3577f},
      {"right, off screen", 1.5f, 0.5f, true, {430, 0}, 0, 0},
      {"below, off screen", 0.5f, -0.5f, false, {0, -850}, 270, -270},
  };
  for (const Case& c : cases) {
    const auto placed = UberEatsController::PlacePointer(c.vx, c.vy, 1080, 1920, c.motorcycle);
    EXPECT_NEAR(placed.position.x, c.position.x, 0.01f) << c.name;
    EXPECT_NEAR(placed.position.y, c.position.y, 0.01f) << c.name;
    EXPECT_NEAR(placed.bodyAngle, c.body, 0.01f) << c.name;
    EXPECT_NEAR(placed.iconAngle, c.icon, 0.01f) << c.name;
  }
}

// Walking onto the pickup while touching opens the offer when the finger lifts; a
// free claim is stored only with its countdown and the next load asks for an
// advertisement, which cannot be shown yet: nothing is granted.
TEST_F(Level1Errands, TheFreeCapacityBonusIsFreeOnceAlsoAcrossALoad) {
  Load();
  Bonus& capacity = Pickup("Bonus Capacity");
  ASSERT_TRUE(capacity.isActive);
  ASSERT_TRUE(capacity.IsFree());
  const int normal = Player().maxCapacity();
  Touch(true);
  Place(capacity.transform().position());
  RunSeconds(0.2);
  EXPECT_FALSE(OfferShown()) << "the finger is still down";
  Touch(false);
  RunSeconds(0.1);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Interface().admodal.adModalOtherButton.buttonText->text(), "Free");
  EXPECT_FALSE(Interface().admodal.adModalNoThanksButton.buttonObject->activeSelf()) << "shown only after 3 s";
  Click(Interface().admodal.adModalOtherButton);
  EXPECT_EQ(Player().maxCapacity(), 2 * normal);
  EXPECT_NE(capacity.timerSliderObject(), nullptr) << "the countdown shows";
  EXPECT_TRUE(pizzeria::DatabaseController::GetDataFromLocal<pizzeria::BonusFirstUseControl>("bonusFirstUseControl")
                  .capacityBonus);
  RunSeconds(capacity.expireTimeAsSecond + 0.5);
  EXPECT_EQ(Player().maxCapacity(), normal);
  EXPECT_FALSE(capacity.isActive) << "the pickup waits its delay";
  RunSeconds(capacity.delayTimeAsSecond);
  EXPECT_TRUE(capacity.isActive) << "a fixed pickup comes back in place";

  Place(kOutOfTheWay);
  Load(false);
  Bonus& again = Pickup("Bonus Capacity");
  EXPECT_FALSE(again.IsFree());
  EXPECT_TRUE(Pickup("Bonus Jetpack").IsFree()) << "the other pickup keeps its free use";
  Touch(true);
  Place(again.transform().position());
  RunSeconds(0.2);
  Touch(false);
  RunSeconds(0.1);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Interface().admodal.adModalClaimButton.buttonText->text(), "Claim");
  Click(Interface().admodal.adModalClaimButton);
  EXPECT_EQ(Player().maxCapacity(), normal) << "no advertisement, no bonus";
  EXPECT_TRUE(again.isActive);
}

// The jetpack flies for its 30 s and, roaming, stays while it is on screen and
// vanishes in the first check after it leaves the screen.
TEST_F(Level1Errands, TheJetpackLastsItsTimeAndARoamingPickupVanishesOnlyOffScreen) {
  Load();
  Bonus& jetpack = Pickup("Bonus Jetpack");
  Place(jetpack.transform().position() + glm::vec3(1.5f, 0, 0));
  RunSeconds(60 * jetpack.waitTimeToVanish + 1);
  EXPECT_TRUE(jetpack.isActive) << "on screen it stays";
  Place({0.0f, 0, -5.0f});  // out on the sidewalk, the pickup beyond the top of the view
  RunSeconds(1.5);          // the camera follows the character away
  EXPECT_FALSE(jetpack.isActive) << "off screen it vanishes";

  // It comes back beside the character once its hidden time is over.
  ASSERT_TRUE(RunUntil([&] { return jetpack.isActive; }, 60 * jetpack.waitTimeToReborn + 2));
  EXPECT_LT(glm::distance(jetpack.transform().position(), Player().transform().position()), Bonus::kSpotRange + 0.5f);
  // Standing still when it came under the character: the next touch, once released, opens the offer.
  Place(jetpack.transform().position());
  RunSeconds(0.2);
  EXPECT_FALSE(OfferShown());
  Touch(true);
  Touch(false);
  RunSeconds(0.1);
  ASSERT_TRUE(OfferShown());
  Click(Interface().admodal.adModalOtherButton);
  EXPECT_EQ(Player().characterType(), pizzeria::CharacterType::Jetpack);
  EXPECT_FLOAT_EQ(Player().GetSpeed(), MainCharacter::kJetpackMovementSpeed);
  RunSeconds(jetpack.expireTimeAsSecond - 0.5);
  EXPECT_EQ(Player().characterType(), pizzeria::CharacterType::Jetpack);
  RunSeconds(1);
  EXPECT_EQ(Player().characterType(), pizzeria::CharacterType::Normal);
  EXPECT_FLOAT_EQ(Player().GetSpeed(), MainCharacter::_firstMovementSpeed);
}

}  // namespace
