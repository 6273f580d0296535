/*
 * Follows single guests through their life: the size of their order, what a pooled guest must
 * forget before it is used again, how they pass station zones, the bubbles over their heads and
 * the drinking clip. Guests mostly come straight from Level().CallNewCustomer, without a register,
 * and the tests write their mode, links and position by hand to reach a state quickly. Switching a
 * guest's object off and on stands for being parked and handed out again, and that is the moment
 * at which the order is drawn and leftovers are cleared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ServiceFixture.h"
#include "game/overlays/EmojiManager.h"
#include "game/overlays/OrderOverlayManager.h"
#include "game/service/NormalCustomerController.h"
#include "game/stations/DrinkStationController.h"

namespace {

using namespace servicetest;
using pizzeria::CustomerType;
using pizzeria::EmojiManager;
using pizzeria::EmojiType;
using pizzeria::NormalCustomerController;
using pizzeria::OrderOverlayManager;
using pizzeria::OverlayType;

// ---- order sizes ----

struct OrderSizeCase {
  const char* name;
  bool everyPadBought;  // progress 1 instead of 0
  const char* customerTemplate;
  // The whole set of sizes that may be drawn, not just a range: a gap such as the missing 9 and 11
  // for the full VIP is part of the rule.
  std::set<int> sizes;
};

class OrderSizeTest : public ServiceFixture, public ::testing::WithParamInterface<OrderSizeCase> {};

TEST_P(OrderSizeTest, FollowsTheLevelProgress) {
  const OrderSizeCase& c = GetParam();
  // The pads are bought before Open, so the guest is created in a level that already has its final
  // progress.
  if (c.everyPadBought) BuyEveryPad();
  UseCustomers(c.customerTemplate, c.customerTemplate);
  Open();
  engine::GameObject* object = Level().CallNewCustomer(CustomerType::Normal);
  auto* customer = object ? object->GetComponent<CustomerController>() : nullptr;
  ASSERT_NE(customer, nullptr);
  std::set<int> drawn{customer->maxCapacity()};
  // With the first draw this makes 61. If three sizes are equally likely, the odds of never seeing
  // one of them are far below one in a billion, so the whole set can be compared without a seeded
  // generator.
  for (int handOut = 0; handOut < 60; ++handOut) {
    customer->gameObject().SetActive(false);
    customer->gameObject().SetActive(true);  // every hand-out draws again
    drawn.insert(customer->maxCapacity());
  }
  EXPECT_EQ(drawn, c.sizes);
}

// Early orders are a fixed 2, or 4 for a VIP. With each pad bought the ordinary guest draws 4 to 6
// and the VIP doubles the draw to 8, 10 or 12. The small template stays at 2 in both states.
INSTANTIATE_TEST_SUITE_P(Progress, OrderSizeTest,
                         ::testing::Values(OrderSizeCase{"EarlyNormal", false, "customer", {2}},
                                           OrderSizeCase{"EarlyVip", false, "vip-customer", {4}},
                                           OrderSizeCase{"EarlyBelowTwo", false, "small-customer", {2}},
                                           OrderSizeCase{"FullNormal", true, "customer", {4, 5, 6}},
                                           OrderSizeCase{"FullVip", true, "vip-customer", {8, 10, 12}},
                                           OrderSizeCase{"FullBelowTwo", true, "small-customer", {2}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A guest parked with something still in its hands (trash picked up in a table's
// zone on its way out) must come back empty-handed, or it can never be served.
TEST_F(ServiceFixture, AGuestHandedOutAgainHoldsNothingAndItsItemsAreParked) {
  Open();
  engine::GameObject* object = Level().CallNewCustomer(CustomerType::Normal);
  auto* customer = object ? object->GetComponent<CustomerController>() : nullptr;
  ASSERT_NE(customer, nullptr);
  // Take is the mode a queue head is in when it gets its order, so the item is handed over as it
  // would be at a register.
  customer->NpcMode = pizzeria::NPCModes::Take;
  engine::GameObject* item = Level().InstantiateNewObject(pizzeria::ObjectType::Pizza, customer->transform());
  ASSERT_NE(item, nullptr);
  customer->GetObject(*item);
  ASSERT_EQ(customer->carriedCount(), 1);
  // Counted after the pizza has been taken from the level and given to the guest, so the extra
  // entry checked below is that pizza going back.
  const std::size_t parkedBefore = Level().poolingObjects().size();

  customer->gameObject().SetActive(false);
  customer->gameObject().SetActive(true);

  // Empty hands alone would not do: the item must also be back among the pooled objects and
  // switched off, or it would be lost to the level or left visible.
  EXPECT_EQ(customer->carriedCount(), 0);
  EXPECT_EQ(Level().poolingObjects().size(), parkedBefore + 1);
  EXPECT_FALSE(item->activeSelf());
}

// ---- guests and the stations' zones ----

// A guest who crosses a station's zone takes nothing from it and leaves nothing in
// it, whatever it holds: it gets its order at the register and gives it to its table.
struct ZoneCrossingCase {
  const char* name;
  bool car;
  const char* tag;      // the zone's tag
  ObjectType zoneKind;  // what the zone's station makes or takes
  bool holdsItsOrder;   // the guest holds one item of its order when it steps in
};

class ZoneCrossingTest : public ServiceFixture, public ::testing::WithParamInterface<ZoneCrossingCase> {};

TEST_P(ZoneCrossingTest, TheGuestTakesAndLeavesNothing) {
  const ZoneCrossingCase& c = GetParam();
  const glm::vec3 at{6, 0, 6};
  // A zone tagged Trash is not a serving one, so the bin case gets the same receiving shelf as the
  // counter case and differs from it in the zone's tag alone.
  const bool serving = std::string(c.tag) == "Server";
  Json fields = serving ? Json{{"ServedProductType", static_cast<int>(c.zoneKind)},
                               {"_isServingStation", true},
                               {"_operationSpeed", 0.01},
                               {"_maxCapacityForServingArea", 50}}
                        : Json{{"ReceivedProductType", static_cast<int>(c.zoneKind)},
                               {"_isReceivingStation", true},
                               {"_maxCapacityForReceivingArea", 50}};
  Add(Station("Desk", serving ? "ConeStationController" : "ShelfStation", at, fields));
  Add(Zone("DeskZone", c.tag, "Desk", at));
  Open();
  RunSeconds(0.5);  // a serving desk piles up items

  engine::GameObject* object =
      c.car ? Level().CallNewCarCustomer(CustomerType::Normal) : Level().CallNewCustomer(CustomerType::Normal);
  auto* guest = object ? object->GetComponent<CustomerController>() : nullptr;
  ASSERT_NE(guest, nullptr);
  // Ordering pizza to eat in makes the pizza zones match what the guest wants or holds. These are
  // the cases where a carrier would have a reason to exchange items.
  guest->_objectTypeHandler = ObjectType::Pizza;
  guest->IsTakeAway = false;
  if (c.holdsItsOrder) {
    guest->NpcMode = pizzeria::NPCModes::Take;
    engine::GameObject* pizza = Level().InstantiateNewObject(ObjectType::Pizza, guest->transform());
    ASSERT_NE(pizza, nullptr);
    guest->GetObject(*pizza);
  }
  // The counts are taken before the guest is moved into the zone, so whatever changes later
  // happened while it stood there.
  const int held = guest->carriedCount();
  const auto& station = Get<pizzeria::StationController>("Desk");
  const std::size_t offered = station.servingObjects().size();
  const std::size_t taken = station.receivingObjects().size();

  guest->NpcMode = pizzeria::NPCModes::ConsumeIdle;  // stands still in the zone
  guest->transform().SetPosition(at);
  RunSeconds(1.0, kStepFrame);

  EXPECT_EQ(guest->carriedCount(), held);
  // A serving station goes on producing during the second, so its stock may grow and has no exact
  // value; the guest's own count reveals an item taken. Nothing else feeds the receiving side, so
  // that count has to stay equal.
  EXPECT_GE(station.servingObjects().size(), offered);
  EXPECT_EQ(station.receivingObjects().size(), taken);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneCrossingTest,
    ::testing::Values(ZoneCrossingCase{"GuestEmptyHandedAtTrash", false, "Server", ObjectType::Trash, false},
                      ZoneCrossingCase{"GuestWithItsPizzaAtTrash", false, "Server", ObjectType::Trash, true},
                      ZoneCrossingCase{"GuestEmptyHandedAtPizzas", false, "Server", ObjectType::Pizza, false},
                      ZoneCrossingCase{"GuestWithItsPizzaAtCounter", false, "Receiver", ObjectType::Pizza, true},
                      ZoneCrossingCase{"GuestWithItsPizzaAtBin", false, "Trash", ObjectType::Pizza, true},
                      ZoneCrossingCase{"CarEmptyHandedAtTrash", true, "Server", ObjectType::Trash, false},
                      ZoneCrossingCase{"CarEmptyHandedAtPizzas", true, "Server", ObjectType::Pizza, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Reaches the carried stack's kind, which only a carrier's own steps change.
struct StackKind : NormalCustomerController {
  // The language lets a derived class form a pointer to a protected member when it names the
  // member through itself. The pointer's type still belongs to HumanController, so it can be
  // applied to a guest that is not a StackKind, and no object of this type is ever made.
  static constexpr ObjectType pizzeria::HumanController::*kMember = &StackKind::_activeObjectType;
};

// A guest handed out again starts as its template did, whatever its last visit left:
// a stack kind of trash (no capacity limit), a lowered carrying area, the links to
// its last table, and the animator's pace, which the animator forgets while parked.
TEST_F(ServiceFixture, AGuestHandedOutAgainStartsAsItsTemplateDid) {
  AddTable("Table", {6, 0, 6}, 2);
  Open();
  engine::GameObject* object = Level().CallNewCustomer(CustomerType::Normal);
  auto* guest = object ? object->GetComponent<NormalCustomerController>() : nullptr;
  ASSERT_NE(guest, nullptr);
  RunFrames(2);
  auto* animator = object->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Read before the guest is parked, as the value to compare with at the end. It has to differ
  // from 1, or an animator that had fallen back to its default would pass unnoticed.
  const float pace = animator->GetFloat("RunMultiplier");
  ASSERT_NE(pace, 1.0f) << "the template's pace should differ from the animator's default";
  engine::GameObject* hands = guest->carryingArea();
  ASSERT_NE(hands, nullptr);
  const glm::vec3 handsAt = hands->transform().localPosition();

  // What a guest's last visit could leave behind.
  guest->*StackKind::kMember = ObjectType::Trash;
  // Shifts the area away from its start, so that the exact comparison below holds only if the
  // hand-out puts the remembered position back.
  hands->transform().SetLocalPosition(handsAt - glm::vec3(0, 0.28f, 0));
  guest->_tableHandler = &Get<pizzeria::TableController>("Table");
  guest->_chairTransform = &Find("Table/Chair0").transform();

  object->SetActive(false);
  object->SetActive(true);

  EXPECT_EQ(guest->activeObjectType(), ObjectType::Pizza);
  EXPECT_EQ(hands->transform().localPosition(), handsAt);
  EXPECT_EQ(guest->_tableHandler.get(), nullptr);
  EXPECT_EQ(guest->_chairTransform.get(), nullptr);
  EXPECT_EQ(animator->GetFloat("RunMultiplier"), pace);
  EXPECT_FALSE(animator->GetBool("isCarryingAnything"));
}

// ---- moods and bubbles ----

Json Element(const std::string& name) {
  // The image field repeats the element's full path, so it resolves only while the element sits
  // under Overlays in Screen, as the fixture below arranges it.
  Json element = Object(name, {0, 0, 0},
                        Json::array({Component("RectTransform"), Component("Image"),
                                     Component("FollowController", {{"_image", "Screen/Overlays/" + name}})}));
  // The element starts hidden because the managers get it as a template and not as something to
  // show by itself.
  element["active"] = false;
  return element;
}

class CustomerMoodTest : public ServiceFixture {
 protected:
  CustomerMoodTest() {
    Json camera = Object("Camera", {0, 20, -10}, Json::array({Component("Camera")}));
    camera["transform"]["rotation"] = Vec({60, 0, 0});
    camera["tag"] = "MainCamera";
    Add(camera);
    // The manager fields below spell out this nesting as paths. Renaming Screen, Overlays or an
    // element means changing those strings too.
    Json overlays = Object("Overlays", {0, 0, 0}, Json::array({Component("RectTransform")}),
                           Json::array({Element("Emoji"), Element("Order"), Element("NoSeat")}));
    Add(Object("Screen", {0, 0, 0}, Json::array({Component("Canvas"), Component("RectTransform")}),
               Json::array({overlays})));
    Add(Object("Managers", {0, 0, 0},
               Json::array({Component("EmojiManager", {{"_emojiTemplate", "Screen/Overlays/Emoji"},
                                                       {"_emojiParent", "Screen/Overlays"}}),
                            Component("OrderOverlayManager", {{"_overlayTemplate", "Screen/Overlays/Order"},
                                                              {"_noMoreSeatTemplate", "Screen/Overlays/NoSeat"},
                                                              {"_parent", "Screen/Overlays"}})})));
  }
  // The kinds of bubble over the target.
  std::multiset<OverlayType> Bubbles(const engine::GameObject& target) {
    // A multiset keeps duplicates, so a bubble shown twice over one guest fails the comparisons,
    // where a plain set would hide it.
    std::multiset<OverlayType> kinds;
    for (const auto& active : Get<OrderOverlayManager>("Managers").activeOverlays()) {
      if (active.targetHandler.get() == &target) kinds.insert(active.overlayType);
    }
    return kinds;
  }
  int Emojis(const engine::GameObject& target) {
    int count = 0;
    for (const auto& active : Get<EmojiManager>("Managers").activeEmojis())
      count += active.targetHandler.get() == &target;
    return count;
  }
};

TEST_F(CustomerMoodTest, TheHeadShowsItsOrderAndTheNoSeatWarningOncePerWait) {
  RegisterLayout layout;
  layout.takeAway = false;
  layout.maxQueue = 1;
  AddRegister(layout);
  // The only table is inactive at first, so a served guest that eats in has nowhere to sit until
  // the test switches the table on.
  AddTable("Table", {-8, 0, -6}, 1, /*active=*/false);
  Open();
  CustomerController* guest = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        guest = Head(Register());
        return guest && guest->NpcMode == NPCModes::Take;
      },
      10));
  EXPECT_EQ(Bubbles(guest->gameObject()), std::multiset<OverlayType>{OverlayType::Normal});

  Stock(Register(), ObjectType::Pizza, 2);
  ASSERT_TRUE(RunUntil([&] { return guest->NpcMode == NPCModes::Waiting; }, 5));
  // The bubble and the face may follow the change of mode a frame later, so one more frame runs
  // before they are counted.
  RunFrames(1);
  EXPECT_EQ(Bubbles(guest->gameObject()), std::multiset<OverlayType>{OverlayType::NoMoreSeat});
  EXPECT_EQ(Emojis(guest->gameObject()), 1);
  EXPECT_TRUE(Register().lookingForTable());
  // The angry face goes after five seconds and is not shown again while the guest waits.
  RunSeconds(6);
  EXPECT_EQ(Emojis(guest->gameObject()), 0);
  EXPECT_EQ(Bubbles(guest->gameObject()), std::multiset<OverlayType>{OverlayType::NoMoreSeat});
  EXPECT_EQ(guest->carriedCount(), 2);

  // A table comes free: the guest is seated and the warning goes as it starts walking.
  Find("Table").SetActive(true);
  RunFrames(1);
  EXPECT_EQ(guest->NpcMode, NPCModes::Obey);
  EXPECT_FALSE(Register().lookingForTable());
  // With room for one in the queue, a new guest may already have taken the freed place. Either an
  // empty queue or another head shows that this guest has left it.
  EXPECT_TRUE(Register().customerQueue().empty() || Head(Register()) != guest);
  RunFrames(2);
  EXPECT_TRUE(Bubbles(guest->gameObject()).empty());
  // The marker is cleared once the guest is seated; left set, it would keep the angry face from
  // showing in a later wait.
  EXPECT_FALSE(Get<NormalCustomerController>(guest->gameObject().Path()).isShowAngryBefore());
}

// ---- clips ----

TEST_F(CustomerMoodTest, TheDrinkClipLiftsTheBottlePoursAndSendsTheCustomerOut) {
  // The station itself would call its own guest; this one waits far longer than the test.
  Add(Station("Drinks", "DrinkStationController", {6, 0, 4}, {{"_operationSpeed", 1000}}));
  Add(Object("DrinkSpot", {6, 0, 2}));
  Open();
  auto* customer = Level().CallNewCustomer(CustomerType::Normal)->GetComponent<NormalCustomerController>();
  ASSERT_NE(customer, nullptr);
  auto& station = Get<pizzeria::DrinkStationController>("Drinks");
  // Does by hand what a drink station does for a guest it calls: a destination, the spot as its
  // chair and a link back to the station. The mode comes last, so all of these are in place when
  // the guest acts on it.
  customer->QueuePosition = 0;
  customer->SetNewDestination(Find("DrinkSpot").transform().position(), &Find("DrinkSpot").transform());
  customer->_chairTransform = &Find("DrinkSpot").transform();
  customer->_drinkStationController = &station;
  customer->NpcMode = NPCModes::Drink;
  engine::GameObject& bottle = *customer->gameObject().Find("Bottle");

  // Each wait begins where the previous one ended, so the short limits bound the gaps between the
  // steps: arrival, bottle up, pour, bottle away, leaving. A limit of 0.5 after the bottle has
  // gone leaves no room for a second drink.
  ASSERT_TRUE(RunUntil([&] { return customer->NpcMode == NPCModes::ConsumeIdle; }, 10));
  EXPECT_EQ(customer->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Drink");
  ASSERT_TRUE(RunUntil([&] { return bottle.activeSelf(); }, 1));
  ASSERT_TRUE(RunUntil([&] { return station.isPouring(); }, 0.5));
  ASSERT_TRUE(RunUntil([&] { return !bottle.activeSelf(); }, 3));
  ASSERT_TRUE(RunUntil([&] { return customer->NpcMode == NPCModes::Die; }, 0.5));
  EXPECT_FALSE(station.isPouring()) << "the pour ends while the guest still drinks";
  ASSERT_TRUE(RunUntil([&] { return !customer->gameObject().activeSelf(); }, 10)) << "back in the pool at its exit";
}

}  // namespace
