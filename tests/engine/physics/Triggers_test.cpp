/*
 * Checks which trigger callbacks two objects hear as one enters, stays in and leaves the other's
 * volume. The fixture holds a box zone and a capsule walker, each with a recorder; tests change
 * the scene between frames, step, and compare the recorded lines in order. One table covers ways a
 * contact can end, another the set-ups that must give none. The last test changes the scene from
 * within a callback. A log keeps growing until it is emptied, so tests empty it to narrow what
 * they compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TriggerRecorder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyType;
using Events = std::vector<std::string>;

namespace {

// A trigger zone at the origin and a walker (a kinematic body with a capsule)
// outside it. Every Step() is one frame holding exactly one physics step.
class TriggerTest : public ::testing::Test {
 public:
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("test");
  GameObject& zone = scene.CreateGameObject("Zone");
  BoxCollider& zoneBox = zone.AddComponent<BoxCollider>();
  TriggerRecorder& zoneLog = zone.AddComponent<TriggerRecorder>();
  GameObject& walker = scene.CreateGameObject("Walker");
  CapsuleCollider& walkerBody = walker.AddComponent<CapsuleCollider>();
  TriggerRecorder& walkerLog = walker.AddComponent<TriggerRecorder>();
  // Sharing the lists keeps them readable through the fixture after the walker or the zone is
  // destroyed together with its recorder.
  std::shared_ptr<Events> walkerEvents = walkerLog.log;
  std::shared_ptr<Events> zoneEvents = zoneLog.log;

  // The zone covers x and z -1 to 1 and y 0 to 2. The walker starts at x = -5 and one step is run
  // there, so a test's first contact comes from its own move.
  TriggerTest() {
    zoneBox.isTrigger = true;
    zoneBox.size = {2, 2, 2};
    zoneBox.center = {0, 1, 0};
    walker.AddComponent<Rigidbody>().bodyType = RigidbodyType::Kinematic;
    walkerBody.radius = 0.3f;
    walkerBody.center = {0, 1, 0};
    walker.transform().SetPosition({-5, 0, 0});
    Step();
  }

  void Step() { engine.RunFrame(engine::Time::kFixedDeltaTime); }
  // Uses up the enter and the first stay, so what a test reads afterwards begins with its own
  // change.
  void WalkIn() {
    walker.transform().SetPosition({0, 0, 0});
    Step();
    zoneEvents->clear();
    walkerEvents->clear();
  }
  Events TakeZone() { return std::exchange(*zoneEvents, {}); }
  Events TakeWalker() { return std::exchange(*walkerEvents, {}); }
};

// The first step inside gives both enter and stay, the step outside an exit with no stay, and the
// one after that nothing. A pair count of 0 shows that the world has dropped the contact too.
TEST_F(TriggerTest, ReportsEnterAndStayOnTheFirstStepThenStayThenExitOnce) {
  walker.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(TakeZone(), (Events{"enter Walker", "stay Walker"}));
  EXPECT_EQ(TakeWalker(), (Events{"enter Zone", "stay Zone"}));
  Step();
  Step();
  EXPECT_EQ(TakeZone(), (Events{"stay Walker", "stay Walker"}));
  EXPECT_EQ(TakeWalker(), (Events{"stay Zone", "stay Zone"}));
  walker.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(TakeZone(), (Events{"exit Walker"}));
  EXPECT_EQ(TakeWalker(), (Events{"exit Zone"}));
  Step();
  EXPECT_TRUE(zoneEvents->empty());
  EXPECT_EQ(engine.System<engine::PhysicsWorld>().triggerPairCount(), 0);
}

TEST_F(TriggerTest, ReachesEveryComponentOfBothObjects) {
  TriggerRecorder& second = zone.AddComponent<TriggerRecorder>();
  WalkIn();
  // WalkIn() clears the two logs the fixture knows. This recorder has a list of its own, which
  // still holds the enter and stay.
  second.Take();
  Step();
  EXPECT_EQ(second.Take(), (Events{"stay Walker"}));
  EXPECT_EQ(TakeZone(), (Events{"stay Walker"}));
  EXPECT_EQ(TakeWalker(), (Events{"stay Zone"}));
}

struct LeaveCase {
  const char* name;
  std::function<void(TriggerTest&)> leave;
  Events zoneSees;    // in the first frame after the change
  Events walkerSees;  // on the walker's side, in all frames after the change
};

class LeavingWhileInside : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWhileInside, DeliversOneExitAndNoMoreStays) {
  const LeaveCase& c = GetParam();
  WalkIn();
  c.leave(*this);
  // The change happens between two frames. The next frame's physics step
  // delivers the exit; a destroy waits for the end of that frame, so its
  // physics step still reports a stay.
  Step();
  // Read after one frame, and zoneLater after two more, so a late or repeated exit shows up there.
  // The walker's log is read once, for all three frames.
  Events zoneFirst = TakeZone();
  Step();
  Step();
  Events zoneLater = TakeZone();
  Events walkerAll = TakeWalker();
  EXPECT_EQ(zoneFirst, c.zoneSees) << c.name;
  EXPECT_TRUE(zoneLater.empty()) << c.name << ": " << testing::PrintToString(zoneLater);
  EXPECT_EQ(walkerAll, c.walkerSees) << c.name;
  EXPECT_EQ(engine.System<engine::PhysicsWorld>().triggerPairCount(), 0) << c.name;
}

// Destroying the walker gives the zone a stay and then an exit in the same frame, while the
// walker's log ends with the stay. Removing just the collider leaves the walker's recorder in
// place, so it hears the exit as well.
INSTANTIATE_TEST_SUITE_P(
    Triggers, LeavingWhileInside,
    ::testing::Values(
        LeaveCase{"collider disabled",
                  [](TriggerTest& test) { test.walkerBody.SetEnabled(false); },
                  {"exit Walker"},
                  {"exit Zone"}},
        // An inactive object hears nothing; the zone still learns that it left.
        LeaveCase{"object deactivated", [](TriggerTest& test) { test.walker.SetActive(false); }, {"exit Walker"}, {}},
        LeaveCase{"object destroyed",
                  [](TriggerTest& test) { test.engine.Destroy(test.walker); },
                  {"stay Walker", "exit Walker"},
                  {"stay Zone"}},
        LeaveCase{"collider removed",
                  [](TriggerTest& test) { test.engine.Destroy(test.walkerBody); },
                  {"stay Walker", "exit Walker"},
                  {"stay Zone", "exit Zone"}},
        LeaveCase{"zone made solid",
                  [](TriggerTest& test) { test.zoneBox.isTrigger = false; },
                  {"exit Walker"},
                  {"exit Zone"}},
        LeaveCase{
            "zone disabled", [](TriggerTest& test) { test.zoneBox.SetEnabled(false); }, {"exit Walker"}, {"exit Zone"}},
        LeaveCase{"layers stop meeting",
                  [](TriggerTest& test) {
                    // The zone is on layer 0, so putting the walker on 3 and parting the two
                    // layers ends the contact without a move.
                    auto& physics = test.engine.System<engine::PhysicsWorld>();
                    test.walker.SetLayer(3);
                    physics.SetLayersMeet(0, 3, false);
                  },
                  {"exit Walker"},
                  {"exit Zone"}}),
    [](const auto& test) {
      std::string name = test.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Here the zone goes and the walker survives, so the walker hears both the last stay and the exit
// in one frame.
TEST_F(TriggerTest, DestroyingTheZoneWhileInsideTellsOnlyTheWalker) {
  WalkIn();
  engine.Destroy(zone);
  Step();
  EXPECT_EQ(TakeWalker(), (Events{"stay Zone", "exit Zone"}));
}

TEST_F(TriggerTest, ReenablingInsideEntersAgain) {
  WalkIn();
  walkerBody.SetEnabled(false);
  Step();
  walkerBody.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeZone(), (Events{"exit Walker", "enter Walker", "stay Walker"}));
}

// Switching off and on again between two steps is not lost: a single step reports the exit and a
// new enter, the same lines that ReenablingInsideEntersAgain gathers over two.
TEST_F(TriggerTest, DisableAndEnableBeforeTheStepReportsExitThenEnter) {
  WalkIn();
  walkerBody.SetEnabled(false);
  walkerBody.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeZone(), (Events{"exit Walker", "enter Walker", "stay Walker"}));
}

struct NoContactCase {
  const char* name;
  std::function<void(TriggerTest&)> arrange;
};

class NoContact : public TriggerTest, public ::testing::WithParamInterface<NoContactCase> {};

TEST_P(NoContact, ReportsNothing) {
  GetParam().arrange(*this);
  // arrange has run with the walker still outside the zone; only now is it moved over it. Its y is
  // kept, since one case has lifted it to 4.
  walker.transform().SetPosition({0, walker.transform().position().y, 0});
  Step();
  Step();
  EXPECT_TRUE(zoneEvents->empty()) << GetParam().name;
  EXPECT_TRUE(walkerEvents->empty()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Triggers, NoContact,
                         ::testing::Values(NoContactCase{"no moving body",
                                                         [](TriggerTest& test) {
                                                           test.engine.Destroy(*test.walker.GetComponent<Rigidbody>());
                                                           // Destroy waits for the end of the frame, so without
                                                           // this step the body would still be there when the
                                                           // walker moves in.
                                                           test.Step();
                                                         }},
                                           NoContactCase{"walker above the zone",
                                                         [](TriggerTest& test) {
                                                           test.walker.transform().SetPosition({-5, 4, 0});
                                                         }},
                                           NoContactCase{"both solid",
                                                         [](TriggerTest& test) { test.zoneBox.isTrigger = false; }},
                                           NoContactCase{"layers do not meet",
                                                         [](TriggerTest& test) {
                                                           test.zone.SetLayer(5);
                                                           test.engine.System<engine::PhysicsWorld>().SetLayersMeet(
                                                               0, 5, false);
                                                         }}),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace

namespace {

// The zone's handler puts the walker away before the walker has been told, so the walker's enter
// and the stays on both sides are dropped. The next step reports the exit first, then the spawned
// object's enter and stay.
TEST_F(TriggerTest, HandlersMayDeactivateTheOtherAndSpawnNewObjectsMidReport) {
  // A pool at work: the zone puts the walker away and sends a fresh one in.
  GameObject* spawned = nullptr;
  zoneLog.onEvent = [&](const std::string& phase, engine::Collider& other) {
    // The spawned object's own enter comes through here too; without the test for the walker it
    // would spawn yet another.
    if (phase != "enter" || &other.gameObject() != &walker) return;
    walker.SetActive(false);
    spawned = &scene.CreateGameObject("Spawned");
    spawned->AddComponent<Rigidbody>().bodyType = RigidbodyType::Kinematic;
    spawned->AddComponent<engine::SphereCollider>().center = {0, 1, 0};
  };
  walker.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(TakeZone(), (Events{"enter Walker"}));
  EXPECT_TRUE(TakeWalker().empty());
  Step();
  EXPECT_EQ(TakeZone(), (Events{"exit Walker", "enter Spawned", "stay Spawned"}));
  ASSERT_NE(spawned, nullptr);
}

}  // namespace
