/*
 * Walks one carrier from an oven to a counter and checks when a guided step counts as done. The
 * level gets two phases, a guided one holding the single step under test and a plain one after it,
 * so the phase index moving from 0 to 1 is the sign that the step completed. Each row fixes the
 * step, who must report it, the goods and the carrier. The index is read twice, after the take and
 * after the drop, which shows which of the two actions completed the step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/characters/StandingCarrier.h"
#include "game/level/LevelManager.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ObjectType;
using pizzeria::TutorialCheckTarget;
using pizzeria::TutorialOptions;

// Away from the oven at the origin and the counter at x = 10, so the carrier starts at neither.
constexpr glm::vec3 kOutside{30, 0, 30};

// The guided step that one carrier's take or drop may complete.
struct ReportCase {
  const char* name;
  TutorialOptions step;
  TutorialCheckTarget reporter;
  // True in the rows whose step completes at the counter, false in all the others.
  bool isSetObject;
  bool mainCharacter;
  // What the oven makes, and what the counter takes: a counter for boxes refuses the pizza.
  ObjectType madeKind;
  ObjectType counterKind;
  // Both expected values are phase indices: 0 while the guided step is open, 1 once it is done. A
  // take step expects 1 and 1, a drop step 0 and 1, a step this carrier cannot complete 0 and 0.
  int phaseAfterTake;
  int phaseAfterDrop;
  // GoogleTest prints a parameter through this operator; without it a failure would show the raw
  // bytes of the struct.
  friend std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.name; }
};

class CharacterReportTest : public ShopFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(CharacterReportTest, TheCharactersTakeOrDropCompletesItsStep) {
  const ReportCase& c = GetParam();
  // The phases must be in the scene description before Load builds the level from it.
  scene["objects"][0]["components"][0]["fields"]["_phases"] =
      Json::array({{{"PhaseType", 1},
                    {"Stations",
                     {{{"IsTutorialActive", true},
                       {"tutorialOption", static_cast<int>(c.step)},
                       {"TutorialCheckTarget", static_cast<int>(c.reporter)},
                       {"isSetObject", c.isSetObject}}}}},
                   {{"PhaseType", 0}, {"Stations", Json::array({Json::object()})}}});
  Add(Station("Oven", "ConeStationController", {0, 0, 0},
              {{"ServedProductType", static_cast<int>(c.madeKind)},
               {"_isServingStation", true},
               {"_operationSpeed", 0.001},
               {"_maxCapacityForServingArea", 50}}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(Station("Counter", "ShelfStation", {10, 0, 0},
              {{"ReceivedProductType", static_cast<int>(c.counterKind)},
               {"_isReceivingStation", true},
               {"_maxCapacityForReceivingArea", 10}}));
  Add(Zone("CounterZone", "Receiver", "Counter", {10, 0, 0}));
  Json carrier = shoptest::Carrier("Owner", kOutside, 1, "PlayerTag");
  carrier["components"][0]["fields"]["_isMainCharacter"] = c.mainCharacter;
  Add(carrier);
  Load();
  RunFrames(10, kStepFrame);
  pizzeria::LevelManager& level = Get<pizzeria::LevelManager>("Level");
  // Without this check, an index of 0 further down could also mean that the guided phase never
  // started.
  ASSERT_TRUE(level.isTutorialPhaseActive);

  Teleport("Owner", {0, 0, 0});
  RunFrames(3, kStepFrame);
  // Makes sure that the take really happened, so that a row expecting the phase to stay at 0
  // cannot pass just because the carrier picked nothing up.
  ASSERT_EQ(Get<pizzeria::StandingCarrier>("Owner").carriedCount(), 1);
  EXPECT_EQ(level.CurrentPhase(), c.phaseAfterTake);
  Teleport("Owner", {10, 0, 0});
  RunSeconds(0.5, kStepFrame);
  // Only the phase is checked, not what is still carried: the row whose counter takes boxes
  // expects phase 1 as well.
  EXPECT_EQ(level.CurrentPhase(), c.phaseAfterDrop);
}

// The last four rows each break one condition: the step wants a box but the oven makes pizza, the
// money pile or the register has to report it, or the carrier is not the main character. The row
// names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Steps, CharacterReportTest,
    ::testing::Values(
        ReportCase{"TakingThePizza", TutorialOptions::GetPizzaForCashRegister, TutorialCheckTarget::Character, false,
                   true, ObjectType::Pizza, ObjectType::Pizza, 1, 1},
        ReportCase{"PuttingThePizzaDown", TutorialOptions::DropPizzaToCashRegister, TutorialCheckTarget::Character,
                   true, true, ObjectType::Pizza, ObjectType::Pizza, 0, 1},
        ReportCase{"OfferingThePizzaToACounterThatRefusesIt", TutorialOptions::DropPizzaToCashRegister,
                   TutorialCheckTarget::Character, true, true, ObjectType::Pizza, ObjectType::PizzaBox, 0, 1},
        ReportCase{"TakingThePizzaForThePackingTable", TutorialOptions::GetPizzaForPackingTable,
                   TutorialCheckTarget::Character, false, true, ObjectType::Pizza, ObjectType::Pizza, 1, 1},
        ReportCase{"TakingABox", TutorialOptions::GetPizzaPackageForDriveThru, TutorialCheckTarget::Character, false,
                   true, ObjectType::PizzaBox, ObjectType::PizzaBox, 1, 1},
        ReportCase{"PuttingABoxDown", TutorialOptions::DropPizzaPackageToDriveThru, TutorialCheckTarget::Character,
                   true, true, ObjectType::PizzaBox, ObjectType::PizzaBox, 0, 1},
        ReportCase{"CollectingTrash", TutorialOptions::CollectTrash, TutorialCheckTarget::Character, false, true,
                   ObjectType::Trash, ObjectType::Trash, 1, 1},
        ReportCase{"DroppingTrash", TutorialOptions::DropTrash, TutorialCheckTarget::Character, true, true,
                   ObjectType::Trash, ObjectType::Trash, 0, 1},
        ReportCase{"AnotherKind", TutorialOptions::GetPizzaPackageForDriveThru, TutorialCheckTarget::Character, false,
                   true, ObjectType::Pizza, ObjectType::Pizza, 0, 0},
        ReportCase{"AStepTheMoneyPileReports", TutorialOptions::GetPizzaForCashRegister, TutorialCheckTarget::Money,
                   false, true, ObjectType::Pizza, ObjectType::Pizza, 0, 0},
        ReportCase{"AStepTheRegisterReports", TutorialOptions::GetPizzaForCashRegister, TutorialCheckTarget::CashDesk,
                   false, true, ObjectType::Pizza, ObjectType::Pizza, 0, 0},
        ReportCase{"AnotherCarrier", TutorialOptions::GetPizzaForCashRegister, TutorialCheckTarget::Character, false,
                   false, ObjectType::Pizza, ObjectType::Pizza, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
