#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/service/NormalCustomerController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"
#include "support/StackAccess.h"

namespace {

using namespace shoptest;
using pizzeria::ItemInvariantCheck;
using pizzeria::ObjectType;
using testsupport::CarriedStack;
using testsupport::StationStacks;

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

// A breach seeded behind the game's moves in a shop whose rule held the frame before.
struct SeededBreach {
  std::string name;
  // Changes the shop; the test's fixture is at hand.
  std::function<void(class SeededBreachTest&)> seed;
  // What the check names on the frame of the seed (or, with `frames` 2, the frame after).
  std::string named;
  // The reports alone show it: the check need not count every place afresh.
  bool byReports;
  int frames = 1;
};

void PrintTo(const SeededBreach& breach, std::ostream* out) { *out << breach.name; }

// Three shelves, two with a pizza each and one with a trash bag; a guest holding the pizza it ordered; a parked
// pizza. The check runs on every frame, counting afresh only when the reports cannot
// tell (no full count at a fixed rate), and names the seeded breach on its frame.
class SeededBreachTest : public ItemInvariantCheckTest, public ::testing::WithParamInterface<SeededBreach> {
 protected:
  void SetUp() override {
    Add(LooseItem("Left"));
    Add(LooseItem("Right"));
    Add(LooseItem("Held"));
    Add(LooseItem("Bag", ObjectType::Trash));
    Add(Object("Rock"));
    Add(ShelfHolding("LeftShelf", {"Left"}));
    Add(ShelfHolding("RightShelf", {"Right"}));
    Add(ShelfHolding("BagShelf", {"Bag"}));
    Add(Carrier("Guest", {6, 0, 6}, 4, "Untagged", "HoldingCustomer"));
    Load();
    auto& guest = Get<HoldingCustomer>("Guest");
    guest._objectTypeHandler = ObjectType::Pizza;
    guest.Hold(Find("Held"));
    parked = pizzeria::LevelManager::Instance->InstantiateNewObject(ObjectType::Pizza, Find("Items").transform());
    ASSERT_NE(parked, nullptr);
    pizzeria::LevelManager::Instance->DestroyObject(*parked);
    check().SetFullCountInterval(0);
    RunFrames(3);
    ASSERT_TRUE(check().violations().empty()) << check().violations().front();
  }

  ItemInvariantCheck& check() { return engine.System<ItemInvariantCheck>(); }

 public:
  // What the seeds use.
  using ShopFixture::engine;
  using ShopFixture::Find;
  using ShopFixture::Get;
  pizzeria::ItemStack& Shelf(const std::string& name) { return StationStacks::Serving(Get<ShelfStation>(name)); }
  engine::GameObject* parked = nullptr;
};

TEST_P(SeededBreachTest, TheFrameCheckNamesItOnItsFrame) {
  const SeededBreach& breach = GetParam();
  const int countsBefore = check().fullCounts();
  breach.seed(*this);
  RunFrames(breach.frames);
  ASSERT_FALSE(ItemInvariantCheck::Find(engine).empty()) << "the seed broke nothing";
  const std::vector<std::string> named = check().TakeViolations();
  EXPECT_TRUE(Mentions(named, breach.named)) << testing::PrintToString(named);
  if (breach.byReports) {
    EXPECT_EQ(check().fullCounts(), countsBefore) << "the reports should have told";
  }
  errors.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SeededBreachTest,
    ::testing::Values(
        SeededBreach{"AnItemPutInASecondStack",
                     [](SeededBreachTest& shop) { shop.Shelf("RightShelf").push_back({&shop.Find("Left")}); },
                     "Left is in 2 places", true},
        SeededBreach{"AnItemTakenOutOfItsStack", [](SeededBreachTest& shop) { shop.Shelf("LeftShelf").pop_back(); },
                     "Left belongs to no stack", true},
        SeededBreach{"AStackedItemParked",
                     [](SeededBreachTest& shop) { pizzeria::LevelManager::Instance->DestroyObject(shop.Find("Left")); },
                     "Left is in 2 places", true},
        SeededBreach{"AParkedItemSwitchedOn", [](SeededBreachTest& shop) { shop.parked->SetActive(true); }, "is active",
                     true},
        SeededBreach{"AParkedItemStackedAsWell",
                     [](SeededBreachTest& shop) { shop.Shelf("LeftShelf").push_back({shop.parked}); }, "is in 2 places",
                     true},
        SeededBreach{
            "AnOrderChangedUnderTheGuest",
            [](SeededBreachTest& shop) { shop.Get<HoldingCustomer>("Guest")._objectTypeHandler = ObjectType::Trash; },
            "the customer Guest carries Held", true},
        SeededBreach{"AnItemOfAnotherKindHanded",
                     [](SeededBreachTest& shop) {
                       shop.Shelf("BagShelf").pop_back();
                       CarriedStack::Of(shop.Get<HoldingCustomer>("Guest")).push_back({&shop.Find("Bag")});
                     },
                     "the customer Guest carries Bag", true},
        SeededBreach{"AStackEntryThatIsNoItem",
                     [](SeededBreachTest& shop) { shop.Shelf("LeftShelf").push_back({&shop.Find("Rock")}); },
                     "Rock, which has no ObjectController", true},
        SeededBreach{"ANewItemOutsideEveryStack",
                     [](SeededBreachTest& shop) {
                       shop.Find("Items").scene().CreateGameObject("Stray").AddComponent<pizzeria::ObjectController>();
                     },
                     "Stray belongs to no stack", false},
        SeededBreach{"AGuestLeavingWithItsItems",
                     [](SeededBreachTest& shop) { shop.engine.Destroy(shop.Find("Guest")); },
                     "Held belongs to no stack", false},
        // The full walk names it once the item is gone, the frame after.
        SeededBreach{"AStackedItemDestroyed", [](SeededBreachTest& shop) { shop.engine.Destroy(shop.Find("Right")); },
                     "RightShelf holds an item that no longer exists", false, 2}),
    [](const auto& test) { return test.param.name; });

}  // namespace
