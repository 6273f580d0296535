/*
 * Simulates a register whose queue is made of cars. The fixture adds one register for pizza boxes
 * with room for two, and each test opens the scene, runs frames until the queue reaches a wanted
 * state, stocks boxes and checks the cars, the pile and the level. Places are looked up in the
 * live queue, so the same place names another car once the head has been served.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ServiceFixture.h"
#include "game/service/CarCustomerController.h"

namespace {

using namespace servicetest;
using pizzeria::CarCustomerController;

class DriveThruTest : public ServiceFixture {
 protected:
  DriveThruTest() {
    RegisterLayout layout;
    layout.at = {0, 0, 14};
    layout.type = 1;
    layout.kind = ObjectType::PizzaBox;
    layout.maxQueue = 2;
    AddRegister(layout);
  }
  // Gives null while the place is unfilled, so a RunUntil predicate can ask for a car before the
  // first one has spawned.
  CarCustomerController* Car(size_t place) {
    const auto& queue = Register().customerQueue();
    if (place >= queue.size() || !queue[place]) return nullptr;
    return queue[place]->GetComponent<CarCustomerController>();
  }
  static bool Driving(const CarCustomerController& car) {
    return car.gameObject().GetComponent<engine::Animator>()->GetBool("isDrive");
  }
};

TEST_F(DriveThruTest, ACarStopsBehindTheOneAheadAndResumesWhenItHasLeft) {
  Open();
  ASSERT_TRUE(RunUntil([&] { return Car(1) && Car(0)->NpcMode == NPCModes::Take; }, 20));
  // Both cars are held by reference from here on, because Car(0) would name the second car as soon
  // as the first is served.
  CarCustomerController& first = *Car(0);
  CarCustomerController& second = *Car(1);
  RunSeconds(1);
  EXPECT_TRUE(second.navMesh()->isStopped()) << "its rays meet the car ahead";
  EXPECT_FALSE(Driving(second));
  EXPECT_EQ(second.hitForward.tag, "CarTag");
  const float gap = glm::distance(first.transform().position(), second.transform().position());
  EXPECT_LT(gap, 2.0f + 1.2f + 0.3f) << "it stops within reach of its rays";
  EXPECT_EQ(second.NpcMode, NPCModes::Queue);

  Stock(Register(), ObjectType::PizzaBox, 2);
  ASSERT_TRUE(RunUntil([&] { return first.NpcMode == NPCModes::Die; }, 5));
  EXPECT_EQ(first.objectCount(), 0);
  bool horn = false;
  for (const auto& [name, option] : Sound().played) horn |= name == pizzeria::SoundEffectName::HornShort;
  EXPECT_TRUE(horn);
  // The order is two boxes at a price of 10 each; the horn and the payment both belong to its
  // completion.
  EXPECT_EQ(Pile("RegisterMoney").earnedMoney(), 20);
  EXPECT_EQ(second.QueuePosition, 0);

  // The served car drives off to the register's exit and is parked there; the next one moves up.
  ASSERT_TRUE(RunUntil([&] { return !second.navMesh()->isStopped(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return second.NpcMode == NPCModes::Take; }, 10));
  EXPECT_LT(glm::distance(second.transform().position(), Find("RegisterQueue").transform().position()), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return !first.gameObject().activeSelf(); }, 10));
}

TEST_F(DriveThruTest, CompletesTheSalesTutorialStepWhenItsFirstOrderStarts) {
  Open();
  Level().isTutorialPhaseActive = true;
  Level().TutorialTargetObject = ObjectType::PizzaBox;
  Level().TutorialMode = false;
  Level().TutorialCheckTargetHandler = pizzeria::TutorialCheckTarget::CashDesk;
  ASSERT_TRUE(RunUntil([&] { return Car(0) && Car(0)->NpcMode == NPCModes::Take; }, 20));
  // One box is less than a full order, so the step completes at the order's start and not at its
  // payment.
  Stock(Register(), ObjectType::PizzaBox, 1);
  ASSERT_TRUE(RunUntil([&] { return !Register().isFirstSale(); }, 2));
  EXPECT_FALSE(Level().isTutorialPhaseActive);
  EXPECT_EQ(Register().tutorialSaleCount(), 0) << "a drive-through does not count";
}

}  // namespace
