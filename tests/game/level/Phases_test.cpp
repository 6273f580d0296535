/*
 * Follows a shop through its phases as stations are reported unlocked. Each test opens the shop at
 * a saved phase and progress, calls StationUnlocked in place of a real station, and then checks
 * the manager, the save, the visible guidance and the events sent. A report counts towards the
 * current phase, and the last one needed moves the shop to the next phase with progress 0.
 * Guidance, confetti and camera run on game time, so the tests step the clock with RunSeconds and
 * look at moments on both sides of each change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PhaseFixture.h"
#include "engine/render/MeshRenderer.h"

namespace pizzeria {
namespace {

class PhasesTest : public PhaseFixture {
 protected:
  glm::vec3 ArrowPosition() const { return Object("Arrow").transform().position(); }
};

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PhasesTest, AThreePadPhaseIsCompleteOnTheThirdUnlockAndGuidesToTheNextStep) {
  LevelManager& manager = OpenAt(0, 0);
  for (const char* pad : {"Pad-a", "Pad-b", "Pad-c"}) EXPECT_TRUE(Shown(pad)) << pad;
  EXPECT_FALSE(Shown("Pad-d"));
  // The arrow is placed 0.5 above the centre (2, 0, 3) as soon as the shop opens, though it is
  // shown only after a wait.
  ExpectNear(ArrowPosition(), {2, 0.5f, 3});
  RunSeconds(2.75);
  ASSERT_TRUE(GuidanceShown());
  EXPECT_EQ(Caption(), "Build the door");
  // The screen-edge arrow aims at the centre itself, without the 0.5 added for the arrow in the
  // world.
  EXPECT_EQ(Guide().targetPosition(), glm::vec3(2, 0, 3));

  // The first of three unlocks already hides the guidance, though the phase goes on. The second
  // only raises the saved progress to 2.
  manager.StationUnlocked();
  EXPECT_FALSE(Shown("Arrow"));
  EXPECT_FALSE(Guide().isActive());
  EXPECT_FALSE(Shown("Guide/Caption"));
  manager.StationUnlocked();
  EXPECT_EQ(SavedShop().levelProgress, 0);
  EXPECT_EQ(SavedShop().PhaseProgress, 2);
  EXPECT_FALSE(manager.isTutorialPhaseActive);

  // The third report completes the phase: the index rises to 1 and the progress starts again from
  // 0, both in the manager and in the save.
  manager.StationUnlocked();
  EXPECT_EQ(manager.CurrentPhase(), 1);
  EXPECT_EQ(manager.PhaseProgress(), 0);
  EXPECT_EQ(SavedShop().levelProgress, 1);
  EXPECT_EQ(SavedShop().PhaseProgress, 0);
  // The guided step watches the character taking a pizza.
  EXPECT_TRUE(manager.isTutorialPhaseActive);
  EXPECT_EQ(manager.TutorialTargetObject, ObjectType::Pizza);
  EXPECT_FALSE(manager.TutorialMode);
  EXPECT_EQ(manager.TutorialCheckTargetHandler, TutorialCheckTarget::Character);
  EXPECT_FALSE(Shown("Kitchen")) << "a guided step does not make its object appear";
  // Over an object with a mesh the arrow stands 0.5 above the top of its bounds. The height is
  // read from the renderer, so the test holds if the kitchen's size changes.
  const engine::Bounds kitchen = Object("Kitchen").GetComponent<engine::MeshRenderer>()->bounds();
  ExpectNear(ArrowPosition(), {kitchen.center.x, kitchen.max().y + 0.5f, kitchen.center.z});
  EXPECT_FALSE(Shown("Arrow"));
  RunSeconds(2.75);
  EXPECT_TRUE(GuidanceShown());
  EXPECT_EQ(Caption(), "Pick up a pizza");
  EXPECT_EQ(PlayedCount(SoundEffectName::Confetti), 0) << "only the third phase is celebrated";
}

struct CelebrationCase {
  LevelOptions shop;
  std::optional<AchievementName> achievement;
  // Compared only when an achievement is expected.
  int step;
  friend std::ostream& operator<<(std::ostream& out, const CelebrationCase& c) {
    return out << LevelManager::levels.at(c.shop);
  }
};

class CelebrationTest : public PhasesTest, public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(CelebrationTest, ReachingTheThirdPhaseInPlayCelebratesBeforeTheGuidance) {
  const CelebrationCase& c = GetParam();
  // Phase 1 has a single station, so one report is enough to reach the third phase, index 2.
  LevelManager& manager = OpenAt(1, 0, StandardPhases(), c.shop);
  // Lets the guidance of phase 1 appear first, so the hidden arrow checked further down was taken
  // away by the completion.
  RunSeconds(3);
  const glm::quat before = Object("Player").transform().rotation();

  manager.StationUnlocked();
  EXPECT_EQ(manager.CurrentPhase(), 2);
  EXPECT_EQ(PlayedCount(SoundEffectName::Confetti), 1);
  EXPECT_TRUE(Object("Camera").GetComponent<CameraController>()->isFocusing());
  // before.y is the y component of a quaternion, not an angle. For the fixture's yaw of 40 degrees
  // it is sin 20 = 0.342, so the expected yaw is about -179.658 degrees.
  const float expectedTurn = std::fabs(before.y) - 180.0f;
  const glm::quat turned = engine::Transform::FromEuler({0, expectedTurn, 0});
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and its
  // absolute value is compared.
  EXPECT_NEAR(std::fabs(glm::dot(Object("Player").transform().rotation(), turned)), 1.0f, 1e-5f);
  if (c.achievement) {
    ASSERT_EQ(achievements->reports.size(), 1u);
    EXPECT_EQ(achievements->reports[0].name, *c.achievement);
    EXPECT_EQ(achievements->reports[0].value, 100.0);
    EXPECT_EQ(achievements->reports[0].step, c.step);
  } else {
    EXPECT_TRUE(achievements->reports.empty());
  }

  // Time since the completion adds up over these steps: no confetti at 0.25 s, confetti at 0.75 s,
  // gone at 2.75 s, guidance still waiting at 4.75 s and shown at 5.25 s. Without a celebration
  // the guidance is up by 2.75 s.
  RunSeconds(0.25);
  EXPECT_FALSE(Shown("Confetti-left"));
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("Confetti-left"));
  EXPECT_TRUE(Shown("Confetti-right"));
  RunSeconds(2.0);
  EXPECT_FALSE(Shown("Confetti-left"));
  EXPECT_FALSE(Shown("Confetti-right"));
  RunSeconds(2.0);
  EXPECT_FALSE(Shown("Arrow"));
  EXPECT_TRUE(manager.isTutorialNavigationCooldownActive());
  RunSeconds(0.5);
  EXPECT_TRUE(GuidanceShown());
  EXPECT_EQ(Caption(), "Build a table");
  EXPECT_FALSE(manager.isTutorialNavigationCooldownActive());
}

// The third shop reports no achievement, yet the sound, the camera, the turn and the confetti are
// expected there as well.
INSTANTIATE_TEST_SUITE_P(Shops, CelebrationTest,
                         ::testing::Values(CelebrationCase{LevelOptions::Level1, AchievementName::Welcome, 0},
                                           CelebrationCase{LevelOptions::Level2, AchievementName::PizzaChain, 3},
                                           CelebrationCase{LevelOptions::Level3, std::nullopt, 0}));

TEST_F(PhasesTest, WelcomeStoresItsFlagAndTheDayOnlyWhenTheReportSucceeds) {
  LevelManager& manager = OpenAt(1, 0);
  manager.StationUnlocked();
  ASSERT_EQ(achievements->reports.size(), 1u);
  // The test answers the report itself, first with a failure and then with success, so the flag
  // can be seen to depend on the answer and not on the sending.
  achievements->reports[0].callback(false);
  EXPECT_FALSE(PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedWelcomeAchievement));
  achievements->reports[0].callback(true);
  EXPECT_TRUE(PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedWelcomeAchievement));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so the stored day is 1 on the first of January, in local time.
  EXPECT_EQ(PlayerPrefsManager::GetData<int>(DataType::Int, DataKey::FirstLoginDate), local.tm_yday + 1);
}

TEST_F(PhasesTest, ReachingTheThirdPhaseAtLoadNeverCelebrates) {
  LevelManager& manager = OpenAt(2, 0);
  // Loading shows the pads of the passed phases together with those of the current one, while
  // Pad-e belongs to phase 3 and stays hidden.
  for (const char* pad : {"Pad-a", "Pad-b", "Pad-c", "Pad-d"}) EXPECT_TRUE(Shown(pad)) << pad;
  EXPECT_FALSE(Shown("Pad-e"));
  EXPECT_FALSE(manager.isTutorialPhaseActive) << "the passed guided step is not set up again";
  EXPECT_FALSE(manager.LockOtherUpgrades) << "the passed guided pad does not lock";
  ExpectNear(ArrowPosition(), {-4, 0.5f, 6});
  // The wait ends between 1.75 and 2.75 seconds after loading. A change to the delay has to stay
  // in that range or move these steps.
  RunSeconds(1.75);
  EXPECT_FALSE(Shown("Arrow"));
  RunSeconds(1.0);
  EXPECT_TRUE(GuidanceShown());
  EXPECT_EQ(Caption(), "Build a table");
  EXPECT_EQ(PlayedCount(SoundEffectName::Confetti), 0);
  EXPECT_TRUE(achievements->reports.empty());
  EXPECT_FALSE(Shown("Confetti-left"));
}

TEST_F(PhasesTest, ACompletionWhileTheGuidanceWaitsCancelsIt) {
  LevelManager& manager = OpenAt(0, 0);
  // One second is still inside the wait, so the report arrives before the guidance has been shown.
  RunSeconds(1);
  ASSERT_TRUE(manager.isTutorialNavigationCooldownActive());
  manager.StationUnlocked();
  EXPECT_FALSE(manager.isTutorialNavigationCooldownActive());
  // Well past the moment at which the guidance would have appeared. One report of three leaves
  // phase 0 current, so no new guidance is started either.
  RunSeconds(4);
  EXPECT_FALSE(Shown("Arrow"));
  EXPECT_FALSE(Guide().isActive());
}

TEST_F(PhasesTest, TheLockLastsUntilTheNextGuidedStation) {
  // One guided pad with the lock, then two plain pads, then a guided pad without the lock, so a
  // phase without guidance lies between two guided ones.
  const Json phases = Json::array({UnlockPhase({Pad("Pad-a", true, true, "TUTORIAL_CREATE_DOOR")}),
                                   UnlockPhase({Pad("Pad-b"), Pad("Pad-c")}),
                                   UnlockPhase({Pad("Pad-d", true, false, "TUTORIAL_CREATE_TABLE")})});
  LevelManager& manager = OpenAt(0, 0, phases);
  ASSERT_TRUE(manager.LockOtherUpgrades);
  // Compares addresses: the manager points at the station inside its own phase list, not at a
  // copy.
  EXPECT_EQ(manager.CurrentStation, &manager.phases()[0].Stations[0]);

  manager.StationUnlocked();
  EXPECT_TRUE(Shown("Pad-b"));
  EXPECT_TRUE(manager.LockOtherUpgrades) << "a phase without guidance keeps the lock";
  EXPECT_EQ(manager.CurrentStation, &manager.phases()[0].Stations[0]);
  manager.StationUnlocked();
  EXPECT_TRUE(manager.LockOtherUpgrades);

  // The third report overall completes the plain phase. The next guided station does not ask for
  // the lock, so the lock is released and no station is held, although Pad-d is guided.
  manager.StationUnlocked();
  EXPECT_EQ(manager.CurrentPhase(), 2);
  EXPECT_FALSE(manager.LockOtherUpgrades);
  EXPECT_EQ(manager.CurrentStation, nullptr);
}

TEST_F(PhasesTest, AfterTheLastPhaseReportsOnlyHideTheGuidance) {
  // The standard list has indexes 0 to 3, so one report here moves the shop to 4, past the end.
  LevelManager& manager = OpenAt(3, 0);
  manager.StationUnlocked();
  EXPECT_EQ(manager.CurrentPhase(), 4);
  const std::size_t sent = analytics->sentEvents().size();
  // A value the shop would not produce by itself, so a later write to the save would show up as a
  // change from 7.
  Save([](GameData& game) { game.levels.Get("level-1")->PhaseProgress = 7; });
  // Switched on by hand, because no guidance is left to show it and the next report must be seen
  // to hide it.
  Object("Arrow").SetActive(true);

  manager.StationUnlocked();
  EXPECT_EQ(manager.CurrentPhase(), 4);
  EXPECT_FALSE(Shown("Arrow"));
  EXPECT_EQ(SavedShop().levelProgress, 4);
  EXPECT_EQ(SavedShop().PhaseProgress, 7) << "nothing is saved";
  EXPECT_EQ(analytics->sentEvents().size(), sent);
}

// An index below the list shows no pads, and a report leaves the index as it was and sends
// nothing.
TEST_F(PhasesTest, ADamagedNegativePhaseCountsNoCompletion) {
  LevelManager& manager = OpenAt(-1, 0);
  for (const char* pad : {"Pad-a", "Pad-b", "Pad-c"}) EXPECT_FALSE(Shown(pad)) << pad;
  manager.StationUnlocked();
  EXPECT_EQ(manager.CurrentPhase(), -1);
  EXPECT_EQ(SavedShop().levelProgress, -1);
  EXPECT_TRUE(analytics->sentEvents().empty());
}

// Every completion sends the shop's progress event with the phase index after it,
// and outside the first shop every completion made while phase 1 is current sends
// the shop's start event.
struct ProgressEventCase {
  const char* name;
  LevelOptions shop;
  int phase;
  // Stations already unlocked in the phase. In a phase of two, 1 makes the next report complete it
  // and 0 leaves the shop in the same phase.
  int progress;
  AnalyticsEvent expected;
  std::vector<EventName> attribution;
  friend std::ostream& operator<<(std::ostream& out, const ProgressEventCase& c) { return out << c.name; }
};

class ProgressEventTest : public PhasesTest, public ::testing::WithParamInterface<ProgressEventCase> {};

TEST_P(ProgressEventTest, SendsTheShopsProgressAndStartEvents) {
  const ProgressEventCase& c = GetParam();
  // The phases need 2 + 2 + 2 + 1 = 7 stations and the scene has five pads, so Pad-a and Pad-b are
  // used twice.
  const Json phases = Json::array({UnlockPhase({Pad("Pad-a"), Pad("Pad-b")}), UnlockPhase({Pad("Pad-c"), Pad("Pad-d")}),
                                   UnlockPhase({Pad("Pad-e"), Pad("Pad-a")}), UnlockPhase({Pad("Pad-b")})});
  LevelManager& manager = OpenAt(c.phase, c.progress, phases, c.shop);
  manager.StationUnlocked();

  // Exactly one event also means that opening the shop sends none.
  ASSERT_EQ(analytics->sentEvents().size(), 1u);
  EXPECT_EQ(analytics->sentEvents()[0], c.expected);
  // Only the names are compared, in the order they were tracked.
  std::vector<EventName> tracked;
  for (const AttributionEvent& event : attribution->trackedEvents()) tracked.push_back(event.EventName);
  EXPECT_EQ(tracked, c.attribution);
}

// The event carries the phase index after the report: from phase 2 with progress 1 the shop enters
// 3 and sends "3", while from phase 2 with progress 0 it stays and sends "2". The third shop sends
// its start event both on entering phase 1 and on a report inside it; the first shop sends none.
INSTANTIATE_TEST_SUITE_P(
    Completions, ProgressEventTest,
    ::testing::Values(
        ProgressEventCase{
            "FirstShopEntersPhaseOne", LevelOptions::Level1, 0, 1, {"LevelProgress1", "completedPhase", "1"}, {}},
        ProgressEventCase{"ThirdShopEntersPhaseOne",
                          LevelOptions::Level3,
                          0,
                          1,
                          {"LevelProgress3", "completedPhase", "1"},
                          {EventName::Level3Start}},
        ProgressEventCase{"ThirdShopInsidePhaseOne",
                          LevelOptions::Level3,
                          1,
                          0,
                          {"LevelProgress3", "completedPhase", "1"},
                          {EventName::Level3Start}},
        ProgressEventCase{
            "SecondShopEntersPhaseThree", LevelOptions::Level2, 2, 1, {"LevelProgress2", "completedPhase", "3"}, {}},
        ProgressEventCase{
            "FourthShopInsidePhaseTwo", LevelOptions::Level4, 2, 0, {"LevelProgress4", "completedPhase", "2"}, {}},
        ProgressEventCase{
            "SecondShopInsidePhaseZero", LevelOptions::Level2, 0, 0, {"LevelProgress2", "completedPhase", "0"}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pizzeria
