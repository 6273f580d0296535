/*
 * Checks the planner that picks the autoplay bot's next goal, using hand-built shop views and no
 * running engine. Small builders make zones, pads, piles, desks and rooms, and Shop() joins five
 * zones into a base view that a table row's arrange function then bends into the state under test.
 * The view goes to Choose for a new goal, to StillWorth for a goal already begun, or to
 * SourcesToKeepOff for the places a walk should avoid. Expected results are mostly indices into
 * the view's lists, so the order in which zones, pads and piles are listed is part of each case.
 * No state passes from one test to the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/autoplay/GoalPlanner.h"

namespace {

using pizzeria::AutoplayGoal;
using pizzeria::AutoplayGoalKind;
using pizzeria::GoalPlanner;
using pizzeria::ObjectType;
using pizzeria::ShopView;
using pizzeria::TutorialCheckTarget;
using pizzeria::ViewedDesk;
using pizzeria::ViewedDrinks;
using pizzeria::ViewedPad;
using pizzeria::ViewedPile;
using pizzeria::ViewedZone;
using pizzeria::ZoneRole;

// Bounds are flat: x and z make a square with sides of twice half, and the height is dropped.
// Around({-4, 0, 4}) runs from (-5, 3) to (-3, 5), the numbers the step-off test below relies on.
engine::FloorBounds Around(glm::vec3 c, float half = 1) { return {{c.x - half, c.z - half}, {c.x + half, c.z + half}}; }

// A take zone is described by available, a drop zone by stocked and room. Stocked and room are
// separate numbers that nothing here ties together, so a case that fills a counter has to set room
// to 0 itself.
ViewedZone Zone(ZoneRole role, ObjectType kind, glm::vec3 at, int available, int stocked = 0, int room = 0) {
  ViewedZone z;
  z.role = role;
  z.kind = kind;
  z.center = at;
  z.bounds = Around(at);
  z.available = available;
  z.stocked = stocked;
  z.room = room;
  return z;
}

ViewedPile Pile(glm::vec3 at, int amount) { return {at, Around(at, 0.5f), amount}; }

// Level, guided and addsCapacity keep their defaults, so a plain Pad stands for an upgrade. Cases
// that need one of the others set it after building the pad.
ViewedPad Pad(const std::string& alias, glm::vec3 at, int remaining, bool usable = true, bool onSale = true) {
  ViewedPad p;
  p.alias = alias;
  p.center = at;
  p.bounds = Around(at);
  p.remainingPrice = remaining;
  p.usable = usable;
  p.onSale = onSale;
  return p;
}

// A pad whose level on sale opens a station or hires staff.
ViewedPad CapacityPad(const std::string& alias, glm::vec3 at, int remaining) {
  // Usable and onSale come from Pad's default arguments, so a capacity pad can be bought unless
  // the case changes it afterwards.
  ViewedPad p = Pad(alias, at, remaining);
  p.addsCapacity = true;
  return p;
}

// An open upgrade room whose features' next levels cost these prices.
pizzeria::ViewedRoom Room(glm::vec3 at, std::vector<int> prices) {
  pizzeria::ViewedRoom room;
  room.center = at;
  room.bounds = Around(at, 1.4f);
  // Each price becomes one feature that is on sale, a price of 0 included. A case about a feature
  // that is not on sale has to clear the flag itself.
  for (int price : prices) {
    pizzeria::ViewedRoom::Feature f;
    f.name = "feature";
    f.price = price;
    f.onSale = true;
    room.features.push_back(f);
  }
  return room;
}

// Filled by position, so the order of ViewedDesk's fields matters here. The ordering flag is not
// passed and keeps its default; the case about a customer who orders nothing clears it by hand.
ViewedDesk Desk(glm::vec3 at, int queue, int stock, bool attended = false) {
  return {at, Around(at, 0.6f), queue, stock, attended};
}

// The shop of most cases: a kitchen with pizzas at the back, two counters for
// pizzas, a table with trash and the bin, a pile and a pad.
//   zones: 0 kitchen take, 1 counter A (near), 2 counter B (far), 3 table trash, 4 bin
ViewedDrinks Drinks(glm::vec3 at, bool empty, bool refilling) {
  // The emptiness figure is kept in step with the flag, 100 for an empty station and 40 for one
  // with drinks left, so the two never contradict each other in a case.
  ViewedDrinks d;
  d.center = at;
  d.bounds = Around(at, 1.0f);
  d.empty = empty;
  d.refilling = refilling;
  d.emptiness = empty ? 100.0f : 40.0f;
  return d;
}

// Base view with a player at the origin who can carry 4. Drinks, desks, pads, piles and rooms are
// left for the cases to add, so an unchanged Shop() offers little but carrying, and fetching from
// the kitchen is the expected answer.
ShopView Shop() {
  ShopView v;
  v.hasPlayer = true;
  v.player.position = {0, 0, 0};
  v.player.capacity = 4;
  // The numbers behind most expectations: the kitchen offers 5, both counters are empty with room
  // for 6, and they stand 2 and 8 away from the player. The bin has room 0 and is still expected
  // as a drop target, so room must not be read as a limit there.
  v.zones = {Zone(ZoneRole::Take, ObjectType::Pizza, {0, 0, 6}, 5),
             Zone(ZoneRole::Drop, ObjectType::Pizza, {2, 0, 0}, 0, 0, 6),
             Zone(ZoneRole::Drop, ObjectType::Pizza, {8, 0, 0}, 0, 0, 6),
             Zone(ZoneRole::Take, ObjectType::Trash, {-6, 0, 0}, 0),
             Zone(ZoneRole::TrashDrop, ObjectType::Trash, {-8, 0, 4}, 0, 0, 0)};
  return v;
}

// One row of the choice table. The name becomes part of the test's name, so it has to be unique
// and made of characters GoogleTest accepts there, without spaces or dashes.
struct PlannerCase {
  const char* name;
  std::function<void(ShopView&)> arrange;
  AutoplayGoalKind kind;
  // For PickUp and Drop this is a zone index, for BuyFeature the index of the room and not of the
  // feature. Idle has no list and is expected as -1.
  int index;  // into the list of that kind
  bool guided = false;
};

class GoalChoiceTest : public ::testing::TestWithParam<PlannerCase> {};

TEST_P(GoalChoiceTest, ChoosesWhatASteadyPlayerWould) {
  const PlannerCase& c = GetParam();
  ShopView view = Shop();
  c.arrange(view);
  // The default goal stands for no earlier visit. That matters because the previous goal can
  // change the answer, as the step-off test shows.
  const AutoplayGoal goal = GoalPlanner().Choose(view, AutoplayGoal{});
  // Comparing the names instead of the enum values makes a failure print readable words.
  EXPECT_EQ(AutoplayGoalKindName(goal.kind), AutoplayGoalKindName(c.kind));
  EXPECT_EQ(goal.index, c.index);
  EXPECT_EQ(goal.guided, c.guided);
}

// The count is not held to the player's capacity. Cases use this to carry 6 or 9 pieces of trash
// with a capacity of 4.
void Carry(ShopView& v, ObjectType kind, int count) {
  v.player.kind = kind;
  v.player.carried = count;
}

// For a step done by the character, isSetStep true is a put-down and false a take. The cases pass
// targets at height 0.5 while the stations lie at 0, so a guided place has to be matched without
// asking for equal heights.
void Guide(ShopView& v, TutorialCheckTarget who, ObjectType kind, bool isSetStep, glm::vec3 at) {
  v.guidance.active = true;
  v.guidance.reporter = who;
  v.guidance.kind = kind;
  v.guidance.isSetStep = isSetStep;
  v.guidance.target = at;
}

// Many rows expect PickUp at index 0, the kitchen. Read it as the fallback: what the row arranged
// did not outrank ordinary fetching.
INSTANTIATE_TEST_SUITE_P(
    States, GoalChoiceTest,
    ::testing::Values(
        PlannerCase{"NothingToDo", [](ShopView& v) { v.zones.clear(); }, AutoplayGoalKind::Idle, -1},
        PlannerCase{"AnEmptyDrinkStationIsRefilledBeforeTheCarrying",
                    [](ShopView& v) { v.drinks = {Drinks({6, 0, -6}, false, false), Drinks({-4, 0, 8}, true, false)}; },
                    AutoplayGoalKind::RefillDrinks, 1},
        PlannerCase{"ADrinkStationWithDrinksLeftIsLeftAlone",
                    [](ShopView& v) { v.drinks = {Drinks({6, 0, -6}, false, false)}; }, AutoplayGoalKind::PickUp, 0},
        PlannerCase{"ARefillUnderWayIsNoNewGoal",
                    [](ShopView& v) { v.drinks = {Drinks({6, 0, -6}, true, true)}; }, AutoplayGoalKind::PickUp, 0},
        PlannerCase{"EmptyHandsFetchForTheCounters", [](ShopView&) {}, AutoplayGoalKind::PickUp, 0},
        PlannerCase{"NoCounterWantsPizzasLoadUpAnyway", [](ShopView& v) { v.zones[1].room = v.zones[2].room = 0; },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"AFullStackGoesToTheEmptiestCounter",
                    [](ShopView& v) {
                      // Stock decides before distance: counter A holds 3 and counter B none, so B
                      // wins although it is 8 away and A only 2. The next row leaves both empty,
                      // and then the nearer one wins.
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].stocked = 3;
                    },
                    AutoplayGoalKind::Drop, 2},
        PlannerCase{"AFullStackGoesToTheNearerOfEqualCounters", [](ShopView& v) { Carry(v, ObjectType::Pizza, 4); },
                    AutoplayGoalKind::Drop, 1},
        PlannerCase{"AHalfStackIsToppedUpWhileTheKitchenHasMore", [](ShopView& v) { Carry(v, ObjectType::Pizza, 2); },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"AHalfStackIsDeliveredWhenTheKitchenIsEmpty",
                    [](ShopView& v) {
                      // Two of four carried would normally mean topping up, as in the row above.
                      // With nothing left at the kitchen the half stack goes out.
                      Carry(v, ObjectType::Pizza, 2);
                      v.zones[0].available = 0;
                    },
                    AutoplayGoalKind::Drop, 1},
        // Nothing here takes boxes and the counters want the kitchen's pizzas: the boxes go
        // into the bin, never onto a pizza counter.
        PlannerCase{"BoxesNeverGoOnAPizzaCounter", [](ShopView& v) { Carry(v, ObjectType::PizzaBox, 4); },
                    AutoplayGoalKind::Drop, 4},
        PlannerCase{"StocksWithCustomersWaitingAreSold",
                    [](ShopView& v) {
                      v.desks = {Desk({2, 0, -1}, 2, 3)};
                    },
                    AutoplayGoalKind::Serve, 0},
        PlannerCase{"ADeskWhoseHeadCustomerOrdersNothingIsNoPlaceToWait",
                    [](ShopView& v) {
                      v.desks = {Desk({2, 0, -1}, 2, 3)};
                      v.desks[0].ordering = false;
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"ADeskWithACashierNeedsNobody",
                    [](ShopView& v) {
                      v.desks = {Desk({2, 0, -1}, 2, 3, true)};
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"CarriedPizzasAreDroppedBeforeServing",
                    [](ShopView& v) {
                      // The same desk is served when the hands are empty, but here the counters
                      // still have room for the pizzas. The row below removes that room and the
                      // sale comes first again.
                      Carry(v, ObjectType::Pizza, 4);
                      v.desks = {Desk({2, 0, -1}, 2, 3)};
                    },
                    AutoplayGoalKind::Drop, 1},
        PlannerCase{"FullCountersWithCustomersAreServed",
                    [](ShopView& v) {
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].room = v.zones[2].room = 0;
                      v.desks = {Desk({2, 0, -1}, 2, 3)};
                    },
                    AutoplayGoalKind::Serve, 0},
        PlannerCase{
            "TheCheapestAffordablePadIsBought",
            [](ShopView& v) {
              // With 100 coins the pads at 80 and 30 are within reach and the one at 150 is not,
              // so the 30 at index 1 is the answer.
              v.player.coins = 100;
              v.pads = {Pad("table-1", {4, 0, 4}, 80), Pad("mainDoor", {-4, 0, 4}, 30), Pad("kitchen", {0, 0, 2}, 150)};
            },
            AutoplayGoalKind::PayPad, 1},
        PlannerCase{"LockedAndHiddenPadsAreLeftAlone",
                    [](ShopView& v) {
                      // Both cheaper pads are ruled out by one flag each: the 30 is not usable and
                      // the 20 is not on sale. That leaves the 90, which 100 coins cover.
                      v.player.coins = 100;
                      v.pads = {Pad("mainDoor", {-4, 0, 4}, 30, false), Pad("cashRegister", {4, 0, 4}, 20, true, false),
                                Pad("table-1", {4, 0, -4}, 90)};
                    },
                    AutoplayGoalKind::PayPad, 2},
        PlannerCase{"APadBeyondTheCoinsWaits",
                    [](ShopView& v) {
                      v.player.coins = 20;
                      v.pads = {Pad("mainDoor", {-4, 0, 4}, 30)};
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"MoneyThatBuysAPadIsFetchedFirst",
                    [](ShopView& v) {
                      // The pad is 10 coins short. Neither pile closes that gap alone, but 4 and 8
                      // together do: 20 + 12 = 32 against a price of 30. Pile 1 is both the nearer
                      // and the larger, so this row does not tell which of the two decides.
                      v.player.coins = 20;
                      v.pads = {Pad("mainDoor", {-4, 0, 4}, 30)};
                      v.piles = {Pile({5, 0, 5}, 4), Pile({3, 0, -3}, 8)};
                    },
                    AutoplayGoalKind::CollectMoney, 1},
        PlannerCase{"MoneyThatBuysNothingYetWaitsForTheCounters",
                    [](ShopView& v) {
                      v.pads = {Pad("mainDoor", {-4, 0, 4}, 300)};
                      v.piles = {Pile({3, 0, -3}, 8)};
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"MoneyIsPickedUpWhenNothingElseWaits",
                    [](ShopView& v) {
                      // With the kitchen empty the bot would otherwise go and wait there, so
                      // collecting money ranks above waiting. The second pile holds 0 and must not
                      // be chosen.
                      v.zones[0].available = 0;
                      v.piles = {Pile({3, 0, -3}, 8), Pile({5, 0, 5}, 0)};
                    },
                    AutoplayGoalKind::CollectMoney, 0},
        PlannerCase{"TrashOnATableIsCleared", [](ShopView& v) { v.zones[3].available = 2; }, AutoplayGoalKind::PickUp,
                    3},
        PlannerCase{"TrashWaitsWhileCarryingPizzas",
                    [](ShopView& v) {
                      Carry(v, ObjectType::Pizza, 2);
                      v.zones[0].available = 0;
                      v.zones[3].available = 2;
                    },
                    AutoplayGoalKind::Drop, 1},
        PlannerCase{"CarriedTrashGoesToTheBin", [](ShopView& v) { Carry(v, ObjectType::Trash, 6); },
                    AutoplayGoalKind::Drop, 4},
        PlannerCase{"PizzasNobodyTakesGoIntoTheBinWhenTrashWaits",
                    [](ShopView& v) {
                      // Full hands cannot clear the table, and no counter has room. Binning the
                      // pizzas is what frees the bot for the waiting trash; without trash or
                      // another hungry counter they are kept, as the rows further down expect.
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].room = v.zones[2].room = 0;
                      v.zones[3].available = 2;
                    },
                    AutoplayGoalKind::Drop, 4},
        PlannerCase{"PizzasNobodyTakesGoIntoTheBinWhenAnotherCounterStarves",
                    [](ShopView& v) {
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].room = v.zones[2].room = 0;
                      // These two become zones 5 and 6. Boxes are ready and their counter has room
                      // for 6, so holding on to unwanted pizzas would leave that counter empty.
                      // The bin stays at index 4 because the new zones are added at the end.
                      v.zones.push_back(Zone(ZoneRole::Take, ObjectType::PizzaBox, {6, 0, 6}, 3));
                      v.zones.push_back(Zone(ZoneRole::Drop, ObjectType::PizzaBox, {6, 0, 2}, 0, 0, 6));
                    },
                    AutoplayGoalKind::Drop, 4},
        PlannerCase{"PizzasNobodyTakesAreKeptWhileTheOtherCounterIsFull",
                    [](ShopView& v) {
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].room = v.zones[2].room = 0;
                      v.zones[0].available = 0;
                      v.zones.push_back(Zone(ZoneRole::Take, ObjectType::PizzaBox, {6, 0, 6}, 3));
                      // The box counter is full this time, stocked 6 with room 0. Boxes are still
                      // available, but nobody needs them, so throwing the pizzas away would gain
                      // nothing.
                      v.zones.push_back(Zone(ZoneRole::Drop, ObjectType::PizzaBox, {6, 0, 2}, 6, 6, 0));
                    },
                    AutoplayGoalKind::Idle, -1},
        PlannerCase{"PizzasNobodyTakesAreKeptWhileNoTrashWaits",
                    [](ShopView& v) {
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].room = v.zones[2].room = 0;
                      v.zones[0].available = 0;
                    },
                    AutoplayGoalKind::Idle, -1},
        PlannerCase{"EmptyHandsWaitAtTheKitchenForTheCountersRatherThanStand",
                    [](ShopView& v) { v.zones[0].available = 0; }, AutoplayGoalKind::PickUp, 0},
        PlannerCase{"AStationToOpenGoesBeforeACheaperUpgrade",
                    [](ShopView& v) {
                      // All three pads are affordable with 200 coins. The 60 is the cheapest but
                      // adds no capacity, so the choice falls between 150 and 180 and the cheaper
                      // of those wins.
                      v.player.coins = 200;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 60), CapacityPad("table-5", {-4, 0, 4}, 150),
                                CapacityPad("table-6", {-4, 0, 8}, 180)};
                    },
                    AutoplayGoalKind::PayPad, 1},
        PlannerCase{"UpgradesWaitWhileTheCoinsAreSavedForATable",
                    [](ShopView& v) {
                      // The 90 could be paid at once, but it would use up nearly all the coins
                      // meant for the table at 300, so the bot goes on working.
                      v.player.coins = 100;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 90), CapacityPad("table-5", {-4, 0, 4}, 300)};
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"ACheapUpgradeIsBoughtWhileSavingForATable",
                    [](ShopView& v) {
                      // The counterpart to the row above: 40 out of 100 coins is small enough to
                      // spend while saving. The two rows place the limit somewhere between 40 and
                      // 90 without fixing it.
                      v.player.coins = 100;
                      v.pads = {Pad("own-1", {4, 0, 4}, 40), CapacityPad("table-5", {-4, 0, 4}, 300)};
                    },
                    AutoplayGoalKind::PayPad, 0},
        PlannerCase{"UpgradesAreBoughtOnceNothingWaitsToOpen",
                    [](ShopView& v) {
                      v.player.coins = 100;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 90), CapacityPad("table-5", {-4, 0, 4}, 300)};
                      // A table that is not on sale gives no reason to save, so the same 90 that
                      // waited before is now bought.
                      v.pads[1].onSale = false;
                    },
                    AutoplayGoalKind::PayPad, 0},
        PlannerCase{"MoneyIsNotFetchedForAnUpgradeThatWaitsForATable",
                    [](ShopView& v) {
                      v.player.coins = 20;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 90), CapacityPad("table-5", {-4, 0, 4}, 300)};
                      v.piles = {Pile({3, 0, -3}, 50)};
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"MoneyIsFetchedForTheTable",
                    [](ShopView& v) {
                      // The pile closes the gap to the table: 200 + 120 = 320 against 300. The
                      // upgrade at 90 is affordable right away and is still passed over.
                      v.player.coins = 200;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 90), CapacityPad("table-5", {-4, 0, 4}, 300)};
                      v.piles = {Pile({3, 0, -3}, 120)};
                    },
                    AutoplayGoalKind::CollectMoney, 0},
        PlannerCase{"TheGuidedPadGoesBeforeCheaperOnes",
                    [](ShopView& v) {
                      v.player.coins = 200;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 60), Pad("own-2", {-4, 0, 4}, 150)};
                      // This flag sits on the pad and is separate from the view's guidance. It
                      // changes which pad is chosen, but the goal itself is still expected with
                      // guided false.
                      v.pads[1].guided = true;
                    },
                    AutoplayGoalKind::PayPad, 1},
        PlannerCase{"AGuidedPadBeyondTheCoinsLeavesTheCheaperOneToBuy",
                    [](ShopView& v) {
                      v.player.coins = 100;
                      v.pads = {Pad("cashRegister", {4, 0, 4}, 60), Pad("own-2", {-4, 0, 4}, 500)};
                      v.pads[1].guided = true;
                    },
                    AutoplayGoalKind::PayPad, 0},
        PlannerCase{"TheGuidedPileIsTheOneUnderTheArrow",
                    [](ShopView& v) {
                      // The pile at index 0 is closer to the player, so picking index 1 shows that
                      // the guidance target decides and not the distance.
                      v.piles = {Pile({1, 0, 1}, 5), Pile({-5, 0, -5}, 180)};
                      Guide(v, TutorialCheckTarget::Money, ObjectType::Money, true, {-5, 0.5f, -5});
                    },
                    AutoplayGoalKind::CollectMoney, 1, true},
        PlannerCase{"TheGuidedCounterWinsOverTheEmptiestOne",
                    [](ShopView& v) {
                      Carry(v, ObjectType::Pizza, 4);
                      v.zones[1].stocked = 3;
                      Guide(v, TutorialCheckTarget::Character, ObjectType::Pizza, true, {2, 0.5f, 0});
                    },
                    AutoplayGoalKind::Drop, 1, true},
        PlannerCase{"AGuidedPutDownFetchesTheItemFirst",
                    [](ShopView& v) {
                      // The hands are empty, so a guided put-down cannot be done yet. Fetching the
                      // pizza is the first part of that step, and the goal is already marked as
                      // guided.
                      Guide(v, TutorialCheckTarget::Character, ObjectType::Pizza, true, {2, 0.5f, 0});
                    },
                    AutoplayGoalKind::PickUp, 0, true},
        PlannerCase{"AGuidedTakeWaitsAtTheKitchenForItsFirstPizza",
                    [](ShopView& v) {
                      // Without guidance, an empty kitchen and a pile on the floor lead to the
                      // money. A guided take holds the bot at the kitchen instead.
                      v.zones[0].available = 0;
                      v.piles = {Pile({3, 0, -3}, 8)};
                      Guide(v, TutorialCheckTarget::Character, ObjectType::Pizza, false, {0, 0.5f, 6});
                    },
                    AutoplayGoalKind::PickUp, 0, true},
        PlannerCase{"AGuidedCleaningWaitsForTheMealAtWork",
                    [](ShopView& v) {
                      // No trash lies on the table yet, so there is nothing to take. The bot does
                      // ordinary work meanwhile, and that goal must not be marked as guided.
                      Guide(v, TutorialCheckTarget::Character, ObjectType::Trash, false, {-6, 0.5f, 0});
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"AGuidedCleaningTakesTheTrashOnceItLies",
                    [](ShopView& v) {
                      v.zones[3].available = 2;
                      Guide(v, TutorialCheckTarget::Character, ObjectType::Trash, false, {-6, 0.5f, 0});
                    },
                    AutoplayGoalKind::PickUp, 3, true},
        PlannerCase{"AGuidedSaleStandsAtTheDeskBeforeCustomersCome",
                    [](ShopView& v) {
                      // Nobody is queueing, which would normally rule out serving. Guidance lifts
                      // that condition, but not the need for stock: the next row has customers and
                      // no stock, and expects an unguided trip to the kitchen.
                      v.desks = {Desk({2, 0, -1}, 0, 2)};
                      Guide(v, TutorialCheckTarget::CashDesk, ObjectType::Pizza, false, {2, 0.5f, -1});
                    },
                    AutoplayGoalKind::Serve, 0, true},
        PlannerCase{"AGuidedSaleWithoutStockStocksTheCounter",
                    [](ShopView& v) {
                      v.desks = {Desk({2, 0, -1}, 2, 0)};
                      Guide(v, TutorialCheckTarget::CashDesk, ObjectType::Pizza, false, {2, 0.5f, -1});
                    },
                    AutoplayGoalKind::PickUp, 0},
        PlannerCase{"AFeatureLevelCheaperThanAnUpgradeIsBoughtFirst",
                    [](ShopView& v) {
                      v.player.coins = 300;
                      v.pads = {Pad("own-1", {4, 0, 4}, 150)};
                      // The expected index 0 names the room, not one of its three features. Its
                      // level at 120 undercuts the pad at 150.
                      v.rooms = {Room({-4, 0, 4}, {0, 200, 120})};
                    },
                    AutoplayGoalKind::BuyFeature, 0},
        PlannerCase{"AnUpgradeCheaperThanEveryFeatureLevelComesFirst",
                    [](ShopView& v) {
                      v.player.coins = 300;
                      v.pads = {Pad("own-1", {4, 0, 4}, 100)};
                      v.rooms = {Room({-4, 0, 4}, {120})};
                    },
                    AutoplayGoalKind::PayPad, 0},
        PlannerCase{"APadThatAddsSellingComesBeforeFeatures",
                    [](ShopView& v) {
                      v.player.coins = 300;
                      v.pads = {CapacityPad("table-2", {4, 0, 4}, 250)};
                      v.rooms = {Room({-4, 0, 4}, {50})};
                    },
                    AutoplayGoalKind::PayPad, 0},
        PlannerCase{"FeatureLevelsDoNotHoldUpTheNextTable",
                    [](ShopView& v) {
                      // Features are not held back the way upgrades are: 240 of 300 coins may go
                      // although a table at 1000 is still to be saved for. The second room wins
                      // because it has a level below the first room's 260.
                      v.player.coins = 300;
                      v.pads = {CapacityPad("table-2", {4, 0, 4}, 1000)};
                      v.rooms = {Room({-4, 0, 4}, {260}), Room({-6, 0, 4}, {0, 240})};
                    },
                    AutoplayGoalKind::BuyFeature, 1},
        PlannerCase{"NoFeatureLevelOnSaleOrAffordable",
                    [](ShopView& v) {
                      v.player.coins = 100;
                      v.rooms = {Room({-4, 0, 4}, {150})};
                      v.rooms[0].features.push_back(v.rooms[0].features[0]);
                      // A feature with nothing more to sell has price 0, which any purse would
                      // cover. The cleared onSale flag has to keep it from being taken for a free
                      // level.
                      v.rooms[0].features[1].price = 0;
                      v.rooms[0].features[1].onSale = false;  // at the top level
                    },
                    AutoplayGoalKind::PickUp, 0}),
    [](const ::testing::TestParamInfo<PlannerCase>& test) { return std::string(test.param.name); });

TEST(GoalPlannerTest, AvoidedPlacesAreSkipped) {
  ShopView view = Shop();
  Carry(view, ObjectType::Pizza, 4);
  // Places to avoid are given as positions, not as indices. In the same state without the list the
  // answer is counter A, so leaving out its centre moves the choice to counter B.
  const AutoplayGoal goal = GoalPlanner().Choose(view, AutoplayGoal{}, {view.zones[1].center});
  EXPECT_EQ(goal.kind, AutoplayGoalKind::Drop);
  EXPECT_EQ(goal.index, 2);
}

// What the bot keeps doing once it has begun, and when it lets go.
struct KeepCase {
  const char* name;
  AutoplayGoalKind kind;
  // Used for the goal's index in each row, but it picks the target only for zone goals. Pads,
  // desks and piles take theirs from the first entry of their list.
  int zoneOrPadIndex;
  std::function<void(ShopView&)> arrange;
  bool keeps;
  bool guided = false;  // the goal was chosen for a guided step
};

class GoalKeepTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(GoalKeepTest, KeepsAGoalWhileItIsWorthIt) {
  const KeepCase& c = GetParam();
  ShopView view = Shop();
  // The view is stocked so that goals of each tested kind start out worthwhile: 50 coins for a pad
  // at 30, a desk with a customer and stock, and a pile of 8. A row then only has to take away
  // what its goal depends on.
  view.player.coins = 50;
  view.pads = {Pad("mainDoor", {-4, 0, 4}, 30)};
  view.desks = {Desk({2, 0, -1}, 1, 2)};
  view.piles = {Pile({3, 0, -3}, 8)};
  AutoplayGoal goal;
  goal.kind = c.kind;
  goal.index = c.zoneOrPadIndex;
  goal.guided = c.guided;
  switch (c.kind) {
    case AutoplayGoalKind::PayPad: goal.target = view.pads[0].center; break;
    case AutoplayGoalKind::Serve: goal.target = view.desks[0].center; break;
    case AutoplayGoalKind::CollectMoney: goal.target = view.piles[0].center; break;
    default: goal.target = view.zones[static_cast<size_t>(c.zoneOrPadIndex)].center;
  }
  // Runs after the goal has taken its target, so the goal describes the shop as it was when chosen
  // and the view describes it now. Arranging first would break the row that removes a zone,
  // because the target would be read from its successor.
  c.arrange(view);
  EXPECT_EQ(GoalPlanner().StillWorth(view, goal), c.keeps);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, GoalKeepTest,
    ::testing::Values(
        KeepCase{"PickingUpUntilFull", AutoplayGoalKind::PickUp, 0, [](ShopView& v) { Carry(v, ObjectType::Pizza, 3); },
                 true},
        KeepCase{"AFullStackStopsPickingUp", AutoplayGoalKind::PickUp, 0,
                 [](ShopView& v) { Carry(v, ObjectType::Pizza, 4); }, false},
        KeepCase{"TrashHasNoLimit", AutoplayGoalKind::PickUp, 3,
                 [](ShopView& v) {
                   // Nine pieces are well past the capacity of 4, yet the goal is kept as long as
                   // the table has one more. The stack limit applies to pizzas, not to trash.
                   Carry(v, ObjectType::Trash, 9);
                   v.zones[3].available = 1;
                 },
                 true},
        KeepCase{"AnEmptyKitchenStopsPickingUpWhatIsCarriedGoesOut", AutoplayGoalKind::PickUp, 0,
                 [](ShopView& v) {
                   Carry(v, ObjectType::Pizza, 2);
                   v.zones[0].available = 0;
                 },
                 false},
        KeepCase{"EmptyHandsWaitAtAnEmptyKitchenTheCountersWant", AutoplayGoalKind::PickUp, 0,
                 [](ShopView& v) { v.zones[0].available = 0; }, true},
        KeepCase{"AnEmptyKitchenNobodyWantsIsLeft", AutoplayGoalKind::PickUp, 0,
                 [](ShopView& v) {
                   v.zones[0].available = 0;
                   v.zones[1].room = v.zones[2].room = 0;
                 },
                 false},
        KeepCase{"AGuidedTakeWaitsAtAnEmptyKitchen", AutoplayGoalKind::PickUp, 0,
                 [](ShopView& v) {
                   // An empty kitchen and full counters end this goal in the row above. Only the
                   // guidance that still points at the kitchen keeps it alive here.
                   v.zones[0].available = 0;
                   v.zones[1].room = v.zones[2].room = 0;
                   Guide(v, TutorialCheckTarget::Character, ObjectType::Pizza, false, {0, 0.5f, 6});
                 },
                 true, true},
        KeepCase{"AGuidedTakeEndsWhenTheGuidanceMovesOnToThePutDown", AutoplayGoalKind::PickUp, 3,
                 [](ShopView& v) {
                   // The table has no trash left, so nothing but a guided wait could hold the bot
                   // there. The guidance has moved to the bin as a put-down, and the old guided
                   // goal must end with it.
                   Carry(v, ObjectType::Trash, 4);
                   Guide(v, TutorialCheckTarget::Character, ObjectType::Trash, true, {-8, 0.5f, 4});
                 },
                 false, true},
        KeepCase{"ClearedTableTrashIsLeft", AutoplayGoalKind::PickUp, 3, [](ShopView&) {}, false},
        KeepCase{"PizzasGoIntoTheBinOnceStarted", AutoplayGoalKind::Drop, 4,
                 [](ShopView& v) { Carry(v, ObjectType::Pizza, 4); }, true},
        KeepCase{"DroppingWhileTheCounterHasRoom", AutoplayGoalKind::Drop, 1,
                 [](ShopView& v) { Carry(v, ObjectType::Pizza, 1); }, true},
        KeepCase{"AFullCounterStopsTheDrop", AutoplayGoalKind::Drop, 1,
                 [](ShopView& v) {
                   Carry(v, ObjectType::Pizza, 1);
                   v.zones[1].room = 0;
                 },
                 false},
        KeepCase{"AGoneStationEndsTheGoal", AutoplayGoalKind::Drop, 1,
                 [](ShopView& v) {
                   Carry(v, ObjectType::Pizza, 1);
                   // After the erase, index 1 is counter B, which has room and would accept the
                   // pizza. The goal still has to end, so the station must be recognised by its
                   // position and not by the index alone.
                   v.zones.erase(v.zones.begin() + 1);
                 },
                 false},
        KeepCase{"ServingWhileStockAndCustomersLast", AutoplayGoalKind::Serve, 0, [](ShopView&) {}, true},
        KeepCase{"ASoldOutDeskIsLeft", AutoplayGoalKind::Serve, 0, [](ShopView& v) { v.desks[0].stock = 0; }, false},
        KeepCase{"PayingWhileCoinsLast", AutoplayGoalKind::PayPad, 0, [](ShopView&) {}, true},
        KeepCase{"ABoughtLevelEndsTheVisit", AutoplayGoalKind::PayPad, 0,
                 [](ShopView& v) {
                   // The pad is still there and the player still has coins. What ends the visit is
                   // the level, which has risen since the goal was set up.
                   v.pads[0].level = 1;
                   v.pads[0].remainingPrice = 60;
                 },
                 false},
        KeepCase{"NoCoinsEndTheVisit", AutoplayGoalKind::PayPad, 0, [](ShopView& v) { v.player.coins = 0; }, false},
        KeepCase{"APileIsCollectedUntilEmpty", AutoplayGoalKind::CollectMoney, 0,
                 [](ShopView& v) { v.piles[0].amount = 0; }, false}),
    [](const ::testing::TestParamInfo<KeepCase>& test) { return std::string(test.param.name); });

TEST(GoalPlannerTest, AfterAVisitTheBotStepsOffThePadBeforeItsNextLevel) {
  ShopView view = Shop();
  view.player.coins = 500;
  // Inside the pad, which spans x from -5 to -3 and z from 3 to 5. The left edge is 0.7 away and
  // the one at z = 5 is 0.8 away, so the way out is to the left by a small margin.
  view.player.position = {-4.3f, 0, 4.2f};
  view.pads = {Pad("mainDoor", {-4, 0, 4}, 60)};
  view.pads[0].level = 1;  // just bought level 1; level 2 is on sale and affordable
  AutoplayGoal visit;
  visit.kind = AutoplayGoalKind::PayPad;
  visit.target = view.pads[0].center;
  visit.bounds = view.pads[0].bounds;
  // The level the pad had when the visit began. The pad now stands at 1, which tells the planner
  // that this visit has already bought its level.
  visit.padLevel = 0;

  const GoalPlanner planner;
  const AutoplayGoal off = planner.Choose(view, visit);
  ASSERT_EQ(off.kind, AutoplayGoalKind::StepOff);
  // Out over the nearest edge (the left one, x = -5).
  EXPECT_LT(off.target.x, -5.0f);
  // Leaving over the left edge changes x alone; z stays where the player stood.
  EXPECT_FLOAT_EQ(off.target.z, 4.2f);
  EXPECT_TRUE(planner.StillWorth(view, off));

  // Puts the player where the walk would have ended. Once off the pad the step is done, and the
  // next choice may return to the same pad, now remembering level 1 as the starting point of the
  // new visit.
  view.player.position = off.target;
  EXPECT_FALSE(planner.StillWorth(view, off));
  const AutoplayGoal again = planner.Choose(view, off);
  EXPECT_EQ(again.kind, AutoplayGoalKind::PayPad);
  EXPECT_EQ(again.padLevel, 1);
}

}  // namespace

namespace {

// One row of the walk table. Unlike the other tables, arrange also fills in the goal, because the
// answer depends on where the walk is heading as well as on what is carried.
struct KeepOffCase {
  const char* name;
  std::function<void(ShopView&, AutoplayGoal&)> arrange;
  std::vector<int> keptOff;  // zones of Shop() plus a box source (5) the walk goes round
};

class KeepOffTest : public ::testing::TestWithParam<KeepOffCase> {};

TEST_P(KeepOffTest, TheWalkGoesRoundSourcesThatWouldFillTheHands) {
  const KeepOffCase& c = GetParam();
  ShopView view = Shop();
  view.zones.push_back(Zone(ZoneRole::Take, ObjectType::PizzaBox, {6, 0, 6}, 3));
  AutoplayGoal goal;
  c.arrange(view, goal);
  std::vector<int> kept;
  // The planner returns bare bounds, so they are traced back to zone indices to make the
  // expectation readable. The zones all lie at different places, so each rectangle matches one
  // zone at most. The indices keep the planner's order, and the comparison depends on it.
  for (const engine::FloorBounds& b : GoalPlanner::SourcesToKeepOff(view, goal)) {
    for (size_t i = 0; i < view.zones.size(); ++i) {
      if (view.zones[i].bounds.min == b.min && view.zones[i].bounds.max == b.max) kept.push_back(static_cast<int>(i));
    }
  }
  EXPECT_EQ(kept, c.keptOff);
}

// Index and target are set together from the same zone. The row is given the finished view, so the
// box source added as zone 5 can be a target too.
AutoplayGoal Toward(const ShopView& v, AutoplayGoalKind kind, int zone) {
  AutoplayGoal g;
  g.kind = kind;
  g.index = zone;
  g.target = v.zones[static_cast<size_t>(zone)].center;
  return g;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, KeepOffTest,
    ::testing::Values(KeepOffCase{"EmptyHandsToTheBoxesGoRoundTheKitchenAndTheTrash",
                                  [](ShopView& v, AutoplayGoal& g) { g = Toward(v, AutoplayGoalKind::PickUp, 5); },
                                  {0, 3}},
                      KeepOffCase{"EmptyHandsToTheTrashGoRoundTheKitchenAndTheBoxes",
                                  [](ShopView& v, AutoplayGoal& g) { g = Toward(v, AutoplayGoalKind::PickUp, 3); },
                                  {0, 5}},
                      KeepOffCase{"PizzasInHandToTheBinMayPassTheKitchen",
                                  [](ShopView& v, AutoplayGoal& g) {
                                    // With a full stack of pizzas the kitchen drops out of the
                                    // list, while trash and boxes stay in it. The table is listed
                                    // although no trash lies there, so an empty source is avoided
                                    // as well.
                                    Carry(v, ObjectType::Pizza, 4);
                                    g = Toward(v, AutoplayGoalKind::Drop, 4);
                                  },
                                  {3, 5}},
                      KeepOffCase{"EmptyHandsToAPileGoRoundEverySource",
                                  [](ShopView& v, AutoplayGoal& g) {
                                    v.piles = {Pile({3, 0, -3}, 8)};
                                    // A pile is not a zone, so no source is exempt as the walk's
                                    // target and all three take zones are expected. The counters
                                    // and the bin are drop zones and do not appear in any row.
                                    g.kind = AutoplayGoalKind::CollectMoney;
                                    g.target = v.piles[0].center;
                                  },
                                  {0, 3, 5}}),
    [](const ::testing::TestParamInfo<KeepOffCase>& test) { return std::string(test.param.name); });

}  // namespace
