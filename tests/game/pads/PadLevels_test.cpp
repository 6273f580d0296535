/*
 * Plays purchases on a coin pad that unlocks and improves a desk. The usual order is to save coins
 * and a pad record, add the objects and only then open the shop, since pad and desk take their
 * first state from that record. The player then walks on and off while frames run, and the live
 * objects, price text and icons are compared with the record read back. Pad and desk are tied
 * together by one alias, the key of the record.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PadFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"

namespace {

using namespace padtest;

constexpr const char* kAlias = "table-1";

// Unlock for 300, then a bigger and faster desk for 1,500 (its icons: stack, speed),
// then a new oven for 2,000 (its icon: oven).
Json DeskLevels() {
  // Against the desk's starting fields, the increment takes a capacity of 5 to 5 + 2 = 7 and the
  // rate of 0.5 takes an operation speed of 2.0 to 1.0; later checks rest on these numbers.
  return Json::array({PadLevel(300, Json::array({Entry(UpgradeParameters::Unlock)})),
                      PadLevel(1500, Json::array({Entry(UpgradeParameters::Stack, UpgradeTypes::FixedIncreament, 2),
                                                  Entry(UpgradeParameters::Speed, UpgradeTypes::Rate, 0.5f)})),
                      PadLevel(2000, Json::array({Entry(UpgradeParameters::Oven, UpgradeTypes::Value, 1)}))});
}

class PadLevelTest : public PadFixture {
 protected:
  // Coins and record have to be saved before Open(), because the shop starts from them. An entry
  // in padFields replaces the default of the same name, as it is copied in after the defaults.
  void OpenDeskShop(UpgradableObject record, int coins = 100000, Json padFields = Json::object()) {
    SaveCoins(coins);
    SavePad(kAlias, record);
    Json desk = Station("Desk", "ShelfStation", {6, 0, 6},
                        {{"_alias", kAlias},
                         {"_upgradeManager", "Pad"},
                         {"_operationSpeed", 2.0},
                         {"_maxCapacityForServingArea", 5},
                         {"_isServingStation", true}});
    // The desk starts switched off, so finding it active later proves that the pad or its record
    // unlocked it.
    desk["active"] = false;
    Add(desk);
    Json fields{{"_alias", kAlias}, {"_stationHandler", "Desk"}, {"_levels", DeskLevels()}};
    for (auto it = padFields.begin(); it != padFields.end(); ++it) fields[it.key()] = it.value();
    Add(PadFromTemplate("Pad", {0, 0, 0}, fields));
    Open();
  }
  ShelfStation& Desk() { return Get<ShelfStation>("Desk"); }
  // One whole visit: on, until the payment ends, off.
  void Visit() {
    StepOn("Pad");
    // The countdown comes first, so without this wait the next one would end at once, before any
    // payment. A level paid off in a single step is over before this can see it, so the helper
    // suits levels that take several.
    StepsUntil([&] { return Pad("Pad").isPaying(); });
    StepsUntil([&] { return !Pad("Pad").isPaying(); });
    StepOff();
  }
  std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const auto& icon : Pad("Pad").addedIcons()) names.push_back(icon.get() ? icon.get()->name() : "(gone)");
    return names;
  }
};

struct StartCase {
  const char* name;
  UpgradableObject record;
  bool tableAnimation;
  bool padActive;
  bool deskActive;
  const char* price;
  int capacity;  // the desk's serving capacity once it has started
  friend std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }
};

class PadStartCases : public PadLevelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PadStartCases, ComeBackFromTheRecord) {
  const StartCase c = GetParam();
  // The only way from Closed to Open is the OpenAnimation trigger, so an animator found in Open
  // shows that the trigger was fired.
  Json controller{
      {"parameters", Json::array({Json{{"name", "OpenAnimation"}, {"type", "Trigger"}}})},
      {"states", Json::array({Json{{"name", "Closed"}}, Json{{"name", "Open"}}})},
      {"transitions",
       Json::array({Json{{"from", "Closed"},
                         {"to", "Open"},
                         {"conditions", Json::array({Json{{"parameter", "OpenAnimation"}, {"mode", "If"}}})}}})}};
  Add(Object("Table", {-6, 0, 6}, Json::array({Component("Animator", {{"controller", controller}})})));
  Json padFields = Json::object();
  if (c.tableAnimation) padFields = {{"_isTableBugfixActive", true}, {"_animator", "Table"}};
  OpenDeskShop(c.record, 100000, padFields);
  RunFrames(2, kStepFrame);

  EXPECT_EQ(Find("Pad").activeSelf(), c.padActive);
  EXPECT_EQ(Find("Desk").activeSelf(), c.deskActive);
  EXPECT_EQ(Get<engine::Animator>("Table").GetCurrentAnimatorStateInfo().IsName("Open"), c.tableAnimation);
  EXPECT_EQ(Get<engine::TextMesh>("Pad/Price").text(), c.price);
  // A desk that is still off has not started, so its capacity would say nothing about the levels
  // re-applied at start.
  if (c.deskActive) {
    EXPECT_EQ(Desk().maxCapacityForServingArea(), c.capacity);
  }
  // The message is evaluated only when the check fails, and then there is a first error to read.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A record holds the levels bought and the part paid for the next one. With {1, 400} the unlock is
// done and 1500 - 400 = 1100 is left, shown as 1.1K; with {2, 0} the desk starts at 5 + 2 = 7.
// With the table animation the unlocked desk is still off when checked.
INSTANTIATE_TEST_SUITE_P(Records, PadStartCases,
                         ::testing::Values(StartCase{"NothingBought", {0, 0}, false, true, false, "300", 5},
                                           StartCase{"PartPaid", {0, 120}, false, true, false, "180", 5},
                                           StartCase{"Unlocked", {1, 400}, false, true, true, "1.1K", 5},
                                           StartCase{"UnlockedByItsAnimation", {1, 0}, true, true, false, "1.5K", 5},
                                           StartCase{"TwoBought", {2, 0}, false, true, true, "2K", 7},
                                           StartCase{"AllBought", {3, 0}, false, false, true, "", 7}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PadLevelTest, EachPurchaseAppliesItsLevelToTheStationOnce) {
  OpenDeskShop({0, 0});
  ASSERT_FALSE(Find("Desk").activeSelf());
  const int sliderRunsBefore = hud->sliderRuns;

  Visit();
  ASSERT_TRUE(Find("Desk").activeSelf()) << "the first level unlocks the desk";
  RunFrames(2, kStepFrame);  // the desk starts: the record as loaded has nothing to re-apply
  EXPECT_EQ(Desk().maxCapacityForServingArea(), 5);
  EXPECT_FLOAT_EQ(Desk().operationSpeed(), 2.0f);
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{1, 0}));
  EXPECT_GT(hud->sliderRuns, sliderRunsBefore) << "a pad bought for the first time runs the progress slider";
  const int sliderRunsAfterFirst = hud->sliderRuns;

  Visit();
  // This level reaches a desk that is already running; 7 and not 9 shows that the increment was
  // applied once.
  EXPECT_EQ(Desk().maxCapacityForServingArea(), 7);
  EXPECT_FLOAT_EQ(Desk().operationSpeed(), 1.0f);
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{2, 0}));
  EXPECT_EQ(hud->sliderRuns, sliderRunsAfterFirst) << "only the first level counts for the shop's progress";
  EXPECT_EQ(Get<engine::TextMesh>("Pad/Price").text(), "2K");

  Visit();
  EXPECT_FALSE(Find("Pad").activeSelf()) << "a pad with nothing left to sell goes away";
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{3, 0}));
  EXPECT_EQ(Level().PlayerCoin(), 100000 - 300 - 1500 - 2000);
  EXPECT_EQ(Desk().maxCapacityForServingArea(), 7);
}

// A first phase of two stations (stand-ins), so that one report shows as progress 1.
class PadPhaseTest : public PadLevelTest {
 protected:
  PadPhaseTest() {
    // The phases are replaced by position, so the first component of the first object has to be
    // the one that holds them, and this must happen before the shop opens.
    scene["objects"][0]["components"][0]["fields"]["_phases"] = Json::array(
        {Json{{"PhaseType", 0},
              {"Stations", Json::array({Json{{"StationObject", "Marker-0"}}, Json{{"StationObject", "Marker-1"}}})}},
         Json{{"PhaseType", 0}, {"Stations", Json::array({Json{{"StationObject", "Marker-2"}}})}}});
    for (const char* marker : {"Marker-0", "Marker-1", "Marker-2"}) Add(Object(marker, {20, 0, 20}));
  }
  static int SavedPhaseProgress() { return Saved().levels.Get("level-1")->PhaseProgress; }
};

TEST_F(PadPhaseTest, BuyingAnUnlockReportsItToThePhases) {
  OpenDeskShop({0, 0});
  ASSERT_EQ(Level().PhaseProgress(), 0);
  Visit();
  EXPECT_EQ(Level().PhaseProgress(), 1);
  EXPECT_EQ(SavedPhaseProgress(), 1);
  Visit();  // no unlock in the second level
  EXPECT_EQ(Level().PhaseProgress(), 1);
}

TEST_F(PadPhaseTest, AnUnlockBoughtBeforeIsNotReportedAgainAtStart) {
  OpenDeskShop({1, 0});
  // The desk comes on from the record here, without a purchase. If that path reported too, each
  // start of the game would count the same unlock again.
  RunFrames(2, kStepFrame);
  EXPECT_TRUE(Find("Desk").activeSelf());
  EXPECT_EQ(Level().PhaseProgress(), 0);
  EXPECT_EQ(SavedPhaseProgress(), 0);
}

TEST_F(PadLevelTest, TheIconsShowTheEntriesOfTheLevelOnSale) {
  OpenDeskShop({1, 0});
  ASSERT_EQ(IconNames(), (std::vector<std::string>{"Icon-stack", "Icon-speed"}));
  const auto& icons = Pad("Pad").addedIcons();
  // Laid out from the pad's corner, one icon's width (its scale × 10) apart.
  const float padY = Find("Pad").transform().position().y;
  for (std::size_t a = 0; a < icons.size(); ++a) {
    engine::Transform& pose = icons[a].get()->transform();
    EXPECT_EQ(icons[a].get()->parent(), &Find("Pad"));
    // The first icon lies at x -3 and the next one width further: a scale of 0.1 would put it at
    // 0.1 × 10 × 1 - 3 = -2.
    const glm::vec3 expected{pose.localScale().x * 10.0f * static_cast<float>(a) - 3.0f, padY + 0.3f, -3.0f};
    EXPECT_NEAR(pose.localPosition().x, expected.x, 1e-5) << a;
    EXPECT_NEAR(pose.localPosition().y, expected.y, 1e-5) << a;
    EXPECT_NEAR(pose.localPosition().z, expected.z, 1e-5) << a;
    EXPECT_NEAR(pose.localEulerAngles().y, 90.0f, 1e-3) << a;
  }

  Visit();
  RunFrames(1, kStepFrame);  // the old icons go at the end of the frame
  EXPECT_EQ(IconNames(), (std::vector<std::string>{"Icon-oven"}));
  // The pad's own list could be right while old icon objects still hang under the pad, so its
  // children are counted too.
  int shown = 0;
  for (const auto& child : Find("Pad").children()) shown += child->name().starts_with("Icon-") ? 1 : 0;
  EXPECT_EQ(shown, 1) << "the icons of the level sold are gone";
}

TEST_F(PadLevelTest, AFreeLevelIsBoughtAtTheFirstPayingStep) {
  SaveCoins(0);
  Add(PadFromTemplate("Pad", {0, 0, 0}, {{"_alias", kAlias}, {"_levels", Json::array({PadLevel(0), PadLevel(50)})}}));
  Open();
  // Paid over price would be 0 / 0 for a free level, so the full bar is a case of its own.
  EXPECT_FLOAT_EQ(Find("Pad/Fill").transform().localScale().x, 1.0f);
  StepOn("Pad");
  // A free level still waits out the same 34 steps as a priced one; only the payment is shorter.
  EXPECT_EQ(StepsUntil([&] { return Pad("Pad").currentLevel() == 1; }), 34) << "after the countdown";
  EXPECT_FALSE(Pad("Pad").noMoreMoneyAlertPlayed());
  EXPECT_TRUE(hud->floatingAmounts.empty());
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{1, 0}));
  EXPECT_EQ(Get<engine::TextMesh>("Pad/Price").text(), "50");
}

TEST_F(PadLevelTest, APadWithoutAliasSellsNothing) {
  SaveCoins(1000);
  Add(PadFromTemplate("Pad", {0, 0, 0}, {{"_levels", Json::array({PadLevel(300)})}}));
  Open();
  StepOn("Pad");
  // 100 steps are far more than a countdown's 34, and 1000 coins would cover the price, so only
  // the missing alias can hold the sale back.
  RunFrames(100, kStepFrame);
  StepOff();
  EXPECT_FALSE(Pad("Pad").isCountingDown());
  EXPECT_EQ(Level().PlayerCoin(), 1000);
  EXPECT_TRUE(hud->floatingAmounts.empty());
}

TEST_F(PadLevelTest, ADamagedRecordIsReportedAndSoldFromTheStart) {
  OpenDeskShop({-2, -40});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"table-1\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("level -2"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("paidCost -40"), std::string::npos) << errors[1];
  errors.clear();
  EXPECT_EQ(Pad("Pad").currentLevel(), 0);
  // Both values fall back to 0: a paid part kept at -40 would make the price 340.
  EXPECT_EQ(Get<engine::TextMesh>("Pad/Price").text(), "300");
  Visit();
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{1, 0}));
}

}  // namespace
