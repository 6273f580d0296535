#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/ItemInvariantCheck.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ItemInvariantCheck;

Json LooseItem(const std::string& name) {
  return Object(name, {0, 0, 0}, Json::array({Component("ObjectController", {{"_productType", 0}})}));
}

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
  // The frame check stays off: these scenes break the rule on purpose.
  std::vector<std::string> Breaches() {
    engine.System<ItemInvariantCheck>().SetEnabled(false);
    return ItemInvariantCheck::Find(engine);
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

TEST_F(ItemInvariantCheckTest, FindsAStackEntryThatIsNoItem) {
  Add(Object("Rock"));
  Add(ShelfHolding("Shelf", {"Rock"}));
  Load();
  EXPECT_TRUE(Mentions(Breaches(), "Rock, which has no ObjectController"));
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
