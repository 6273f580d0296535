#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/service/NormalCustomerController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ItemInvariantCheck;
using pizzeria::ObjectType;

Json LooseItem(const std::string& name, ObjectType kind = ObjectType::Pizza) {
  return Object(name, {0, 0, 0},
                Json::array({Component("ObjectController", {{"_productType", static_cast<int>(kind)}})}));
}

// A customer that can be handed an item directly, the way a faulty exchange would.
class HoldingCustomer : public pizzeria::NormalCustomerController {
 public:
  void Hold(engine::GameObject& item) { _carryingObjectsList.push_back(pizzeria::StackObject{&item}); }
  static void RegisterFields(engine::FieldTable<HoldingCustomer>& t) {
    t.Inherit<pizzeria::NormalCustomerController>();
  }
};

const bool kHoldingCustomerRegistered = [] {
  engine::ComponentRegistry::Instance().Register<HoldingCustomer>("HoldingCustomer");
  return true;
}();

Json ShelfHolding(const std::string& name, const std::vector<std::string>& items) {
  Json stack = Json::array();
  for (const auto& item : items) stack.push_back({{"StackObjectHandler", item}});
  return Station(name, "ShelfStation", {0, 0, 0}, {{"_servingObjectsList", stack}});
}

bool Mentions(const std::vector<std::string>& breaches, const std::string& text) {
  for (const auto& breach : breaches) {
    if (breach.find(text) != std::string::npos) return true;
  }
  return false;
}

class ItemInvariantCheckTest : public ShopFixture {
 protected:
  // The frame check stays off: these scenes break the rule on purpose. Asked directly,
  // it must see every breach the walk names.
  std::vector<std::string> Breaches() {
    auto& check = engine.System<ItemInvariantCheck>();
    check.SetEnabled(false);
    std::vector<std::string> found = ItemInvariantCheck::Find(engine);
    if (!found.empty()) {
      EXPECT_TRUE(check.MayBeBroken(engine)) << "the frame check missed " << found.front();
    }
    return found;
  }
};

TEST_F(ItemInvariantCheckTest, FindsAnItemOutsideEveryStack) {
  Add(LooseItem("Stray"));
  Load();
  const auto breaches = Breaches();
  ASSERT_EQ(breaches.size(), 1u);
  EXPECT_TRUE(Mentions(breaches, "Stray belongs to no stack"));
}

TEST_F(ItemInvariantCheckTest, FindsAnItemInTwoStacks) {
  Add(LooseItem("Shared"));
  Add(ShelfHolding("Left", {"Shared"}));
  Add(ShelfHolding("Right", {"Shared"}));
  Load();
  const auto breaches = Breaches();
  ASSERT_EQ(breaches.size(), 1u);
  EXPECT_TRUE(Mentions(breaches, "Shared is in 2 places"));
}

TEST_F(ItemInvariantCheckTest, FindsAnItemTwiceInOneStack) {
  Add(LooseItem("Twice"));
  Add(ShelfHolding("Shelf", {"Twice", "Twice"}));
  Load();
  EXPECT_TRUE(Mentions(Breaches(), "Twice is in 2 places"));
}

TEST_F(ItemInvariantCheckTest, ASoundShopPassesBothChecks) {
  Add(LooseItem("Kept"));
  Add(ShelfHolding("Shelf", {"Kept"}));
  Load();
  EXPECT_TRUE(Breaches().empty());
  // Twice in a row: the marks of one pass do not count in the next.
  EXPECT_FALSE(engine.System<ItemInvariantCheck>().MayBeBroken(engine));
  EXPECT_FALSE(engine.System<ItemInvariantCheck>().MayBeBroken(engine));
}

TEST_F(ItemInvariantCheckTest, FindsAStackEntryThatIsNoItem) {
  Add(Object("Rock"));
  Add(ShelfHolding("Shelf", {"Rock"}));
  Load();
  EXPECT_TRUE(Mentions(Breaches(), "Rock, which has no ObjectController"));
}

TEST_F(ItemInvariantCheckTest, FindsACustomerCarryingWhatItDidNotOrder) {
  struct Case {
    std::string guest;
    ObjectType ordered;
    ObjectType carried;
    bool breach;
  };
  const std::vector<Case> cases = {
      {"OwnOrder", ObjectType::Pizza, ObjectType::Pizza, false},
      {"TableTrash", ObjectType::Pizza, ObjectType::Trash, true},
      {"PizzaForABox", ObjectType::PizzaBox, ObjectType::Pizza, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    Add(LooseItem(c.guest + "Item", c.carried));
    Add(Carrier(c.guest, {x += 3, 0, 3}, 4, "Untagged", "HoldingCustomer"));
  }
  Load();
  for (const Case& c : cases) {
    auto& guest = Get<HoldingCustomer>(c.guest);
    guest._objectTypeHandler = c.ordered;
    guest.Hold(Find(c.guest + "Item"));
  }
  // The frame check sees it too, without being told where to look.
  EXPECT_TRUE(engine.System<ItemInvariantCheck>().MayBeBroken(engine));
  const auto breaches = Breaches();
  EXPECT_EQ(breaches.size(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guest);
    EXPECT_EQ(Mentions(breaches, "the customer " + c.guest + " carries " + c.guest + "Item"), c.breach);
  }
}

TEST_F(ItemInvariantCheckTest, ReportsEachBreachOnceWhileSwitchedOn) {
  Add(LooseItem("Stray"));
  Load();
  RunFrames(5);
  auto& check = engine.System<ItemInvariantCheck>();
  EXPECT_EQ(check.checkedFrames(), 5);
  EXPECT_EQ(errors.size(), 1u);
  // Taken by this test, so that the fixture does not report it again.
  EXPECT_EQ(check.TakeViolations().size(), 1u);
}

}  // namespace
