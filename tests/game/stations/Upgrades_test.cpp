/*
 * Checks how upgrade entries change a station's seconds per item, its serving capacity and its
 * visible oven. Entries reach a station in two ways: a test calls ApplyUpgrade directly, or the
 * station finds on start how many levels the save records under its alias and applies that many
 * from its pad. The save therefore has to be filled before Load. A sparkle child shows whether an
 * upgrade played its effect.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/stations/KitchenController.h"
#include "game/stations/Upgrades.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::UpgradeParameters;
using pizzeria::Upgrades;
using pizzeria::UpgradeTypes;

// Enums are written as their integer values. The type decides whether the rate multiplies, is
// added to or replaces the station's number.
Json Entry(UpgradeParameters parameter, UpgradeTypes type, float rate) {
  return {{"UpgradeParameter", static_cast<int>(parameter)},
          {"UpgradaType", static_cast<int>(type)},
          {"UpgradeRate", rate}};
}

// A station with an upgrade effect (a sparkle) among its children.
Json WithEffect(Json station) {
  const std::string name = station["name"];
  // Relies on the station's controller being its first component. The path must match the child
  // added below, which neither loops nor plays on its own, so a playing sparkle means that
  // something started it.
  station["components"][0]["fields"]["_upgradeEffect"] = name + "/Sparkle";
  station["children"].push_back(Object(
      "Sparkle", {0, 2, 0}, Json::array({Component("ParticleSystem", {{"looping", false}, {"playOnAwake", false}})})));
  return station;
}

class UpgradeTest : public ShopFixture {
 protected:
  bool EffectPlaying(const std::string& station) {
    engine::GameObject& sparkle = Find(station + "/Sparkle");
    return sparkle.activeSelf() && sparkle.GetComponent<engine::ParticleSystem>()->isPlaying();
  }
};

struct ArithmeticCase {
  const char* name;
  UpgradeParameters parameter;
  UpgradeTypes type;
  // Multiplier, amount to add or new value, depending on the type.
  float rate;
  float speed;   // the station's seconds per item afterwards (from 2)
  int capacity;  // its serving capacity afterwards (from 5)
  bool playsEffect;
  friend std::ostream& operator<<(std::ostream& out, const ArithmeticCase& c) { return out << c.name; }
};

class UpgradeArithmeticTest : public UpgradeTest, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(UpgradeArithmeticTest, ChangesTheStationByItsEntry) {
  const ArithmeticCase c = GetParam();
  Add(WithEffect(Station("Desk", "ShelfStation", {0, 0, 0},
                         {{"_operationSpeed", 2.0}, {"_maxCapacityForServingArea", 5}, {"_isServingStation", true}})));
  Load();
  // The sparkle is hidden once the station has started, so an effect seen later comes from
  // ApplyUpgrade.
  RunFrames(1);
  auto& desk = Get<ShelfStation>("Desk");
  ASSERT_FALSE(Find("Desk/Sparkle").activeSelf()) << "hidden at start";

  desk.ApplyUpgrade(Upgrades{c.parameter, c.type, c.rate});
  EXPECT_FLOAT_EQ(desk.operationSpeed(), c.speed);
  EXPECT_EQ(desk.maxCapacityForServingArea(), c.capacity);
  EXPECT_EQ(EffectPlaying("Desk"), c.playsEffect);
}

// Capacities drop their fraction: 5 * 1.5 = 7.5 and 5 + 2.9 = 7.9 both give 7, and 3.7 gives 3. A
// product beyond int, such as 5 * 1e12, is held at INT_MAX. Speeds keep their fraction: 2 * 0.8 =
// 1.6. Price and Staff leave both numbers alone but still play the effect, while Unlock plays
// none.
INSTANTIATE_TEST_SUITE_P(
    Entries, UpgradeArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"StackRate", UpgradeParameters::Stack, UpgradeTypes::Rate, 1.5f, 2.0f, 7, true},
        ArithmeticCase{"StackFixed", UpgradeParameters::Stack, UpgradeTypes::FixedIncreament, 2.9f, 2.0f, 7, true},
        ArithmeticCase{"StackValue", UpgradeParameters::Stack, UpgradeTypes::Value, 3.7f, 2.0f, 3, true},
        ArithmeticCase{"StackHugeRate", UpgradeParameters::Stack, UpgradeTypes::Rate, 1e12f, 2.0f, INT_MAX, true},
        ArithmeticCase{"SpeedRate", UpgradeParameters::Speed, UpgradeTypes::Rate, 0.8f, 1.6f, 5, true},
        ArithmeticCase{"SpeedFixed", UpgradeParameters::Speed, UpgradeTypes::FixedIncreament, -0.5f, 1.5f, 5, true},
        ArithmeticCase{"SpeedValue", UpgradeParameters::Speed, UpgradeTypes::Value, 4.0f, 4.0f, 5, true},
        ArithmeticCase{"Price", UpgradeParameters::Price, UpgradeTypes::Rate, 3.0f, 2.0f, 5, true},
        ArithmeticCase{"Staff", UpgradeParameters::Staff, UpgradeTypes::Value, 1.0f, 2.0f, 5, true},
        ArithmeticCase{"Unlock", UpgradeParameters::Unlock, UpgradeTypes::Value, 9.0f, 2.0f, 5, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The pad's levels: each sets, halves or adds, so that any other order gives other numbers.
Json Pad() {
  // From level to level the speed goes 5, 2.5, 3.5, 100 and the capacity 4, 8, 9, 100. The large
  // last level makes it plain when one level too many is applied.
  const Json levels = Json::array({
      {{"UpgradePrice", 10},
       {"upgrades", Json::array({Entry(UpgradeParameters::Speed, UpgradeTypes::Value, 5),
                                 Entry(UpgradeParameters::Stack, UpgradeTypes::Value, 4)})}},
      {{"UpgradePrice", 20},
       {"upgrades", Json::array({Entry(UpgradeParameters::Speed, UpgradeTypes::Rate, 0.5f),
                                 Entry(UpgradeParameters::Stack, UpgradeTypes::Rate, 2)})}},
      {{"UpgradePrice", 30},
       {"upgrades", Json::array({Entry(UpgradeParameters::Speed, UpgradeTypes::FixedIncreament, 1),
                                 Entry(UpgradeParameters::Stack, UpgradeTypes::FixedIncreament, 1)})}},
      {{"UpgradePrice", 40},
       {"upgrades", Json::array({Entry(UpgradeParameters::Speed, UpgradeTypes::Value, 100),
                                 Entry(UpgradeParameters::Stack, UpgradeTypes::Value, 100)})}},
  });
  return Object("Pad", {0, 0, 3}, Json::array({Component("UpgradeManager", {{"_levels", levels}})}));
}

// The kitchen's own speed of 9 and capacity of 1 differ from what the pad's levels give, so an
// untouched station can be told apart. The alias links the kitchen to its record in the save.
Json PaddedKitchen(const std::string& alias) {
  Json fields{{"_upgradeManager", "Pad"},
              {"_operationSpeed", 9.0},
              {"_maxCapacityForServingArea", 1},
              {"_isServingStation", true}};
  if (!alias.empty()) fields["_alias"] = alias;
  return WithEffect(Station("Kitchen", "KitchenController", {0, 0, 0}, fields));
}

TEST_F(UpgradeTest, StartReappliesTheBoughtLevelsInOrder) {
  save.levels.Get("level-1")->UpgradableObjects.Set("own-1", pizzeria::UpgradableObject{3, 0});
  Add(Pad());
  Add(PaddedKitchen("own-1"));
  Load();
  RunFrames(1);
  auto& kitchen = Get<pizzeria::KitchenController>("Kitchen");
  EXPECT_FLOAT_EQ(kitchen.operationSpeed(), 3.5f) << "5, halved, plus 1; level 3 is not bought";
  EXPECT_EQ(kitchen.maxCapacityForServingArea(), 9) << "4, doubled, plus 1";
  EXPECT_TRUE(EffectPlaying("Kitchen")) << "an upgraded station sparkles when the shop loads";

  // The warm-up counts from the upgraded speed: the first pizza comes at 3.5 + 2 s.
  RunSeconds(5.4);
  EXPECT_EQ(kitchen.servingObjects().size(), 0u);
  // The checks at about 5.4 s and 5.6 s bracket the 5.5 s. Counted from the kitchen's own 9 s, the
  // first pizza would come only at 11 s.
  RunSeconds(0.2);
  EXPECT_EQ(kitchen.servingObjects().size(), 1u);
}

TEST_F(UpgradeTest, AStationWithoutAliasAppliesNothing) {
  // The record exists, but without an alias the kitchen has nothing to look it up by, so it keeps
  // its own values.
  save.levels.Get("level-1")->UpgradableObjects.Set("own-1", pizzeria::UpgradableObject{3, 0});
  Add(Pad());
  Add(PaddedKitchen(""));
  Load();
  RunFrames(1);
  auto& kitchen = Get<pizzeria::KitchenController>("Kitchen");
  EXPECT_FLOAT_EQ(kitchen.operationSpeed(), 9.0f);
  EXPECT_EQ(kitchen.maxCapacityForServingArea(), 1);
  EXPECT_FALSE(Find("Kitchen/Sparkle").activeSelf()) << "nothing to show at load";
}

TEST_F(UpgradeTest, MoreLevelsBoughtThanThePadSellsAreReportedAndTheOthersApplied) {
  save.levels.Get("level-1")->UpgradableObjects.Set("own-1", pizzeria::UpgradableObject{7, 0});
  Add(Pad());
  Add(PaddedKitchen("own-1"));
  Load();
  RunFrames(1);
  EXPECT_FLOAT_EQ(Get<pizzeria::KitchenController>("Kitchen").operationSpeed(), 100.0f);
  // Seven levels bought and four sold give one report for the station, not one for each missing
  // level. The speed of 100 comes from the fourth level.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"own-1\""), std::string::npos) << errors[0];
}

struct OvenCase {
  const char* name;
  int level;
  int shown;
  friend std::ostream& operator<<(std::ostream& out, const OvenCase& c) { return out << c.name; }
};

class OvenTest : public UpgradeTest {
 protected:
  void SetUp() override {
    Json kitchen = Station("Kitchen", "KitchenController", {0, 0, 0},
                           {{"_isServingStation", true},
                            {"_maxCapacityForServingArea", 1},
                            {"_ovens", Json::array({"Kitchen/Oven0", "Kitchen/Oven1", "Kitchen/Oven2"})}});
    // The names must match the paths listed in _ovens.
    for (int i = 0; i < 3; ++i) kitchen["children"].push_back(Object("Oven" + std::to_string(i)));
    Add(kitchen);
    Load();
    RunFrames(1);
  }
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(Find("Kitchen/Oven" + std::to_string(i)).activeSelf());
    return shown;
  }
  // The index must be 0 to 2. Comparing the whole list also checks that the other ovens are
  // hidden.
  static std::vector<bool> Only(int index) {
    std::vector<bool> shown(3, false);
    shown[static_cast<size_t>(index)] = true;
    return shown;
  }
};

TEST_F(OvenTest, StartShowsTheFirstOven) { EXPECT_EQ(Shown(), Only(0)); }

class OvenLevelTest : public OvenTest, public ::testing::WithParamInterface<OvenCase> {};

TEST_P(OvenLevelTest, ShowsTheOvenOfTheLevelHeldInsideTheModels) {
  auto& kitchen = Get<pizzeria::KitchenController>("Kitchen");
  // Levels count from 0 and are held to the models that exist: 5 shows oven 2 and -1 shows oven 0.
  kitchen.UpgradeOven(GetParam().level);
  EXPECT_EQ(kitchen.activeOvenIndex(), GetParam().shown);
  EXPECT_EQ(Shown(), Only(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Levels, OvenLevelTest,
                         ::testing::Values(OvenCase{"Second", 1, 1}, OvenCase{"PastTheLast", 5, 2},
                                           OvenCase{"BelowTheFirst", -1, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The second entry tells truncation from rounding: 1.9 gives oven 1, where rounding would give 2.
// The 2.7 alone could not, since 3 would be held to oven 2 as well. Going from 2 to 1 also shows
// that a later entry can lower the oven.
TEST_F(OvenTest, AnOvenEntryTruncatesItsRate) {
  Get<pizzeria::KitchenController>("Kitchen").ApplyUpgrade(
      Upgrades{UpgradeParameters::Oven, UpgradeTypes::Value, 2.7f});
  EXPECT_EQ(Shown(), Only(2));
  Get<pizzeria::KitchenController>("Kitchen").ApplyUpgrade(
      Upgrades{UpgradeParameters::Oven, UpgradeTypes::Value, 1.9f});
  EXPECT_EQ(Shown(), Only(1));
}

}  // namespace
