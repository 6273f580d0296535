/*
 * Moves one pooled pizza through its ObjectController and checks where it is after a counted
 * number of frames. Flights follow an arc, shakes go straight, and a shake asked for during a
 * flight only changes where that flight ends. The later tests cover parking on landing, reuse
 * after being parked in flight, and pausing. Frame lengths are chosen so that a whole move is ten
 * frames, which makes the fifth frame its exact middle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ObjectController;
using pizzeria::ObjectType;

// 0.025 s frames: a flight of 0.25 s is ten frames, its middle the fifth.
constexpr double kFlightFrame = 0.025;
// 0.015 s frames: a shake of 0.15 s is ten frames.
constexpr double kShakeFrame = 0.015;

// A pizza from the pool, held in a holder object; the item rule is not checked,
// since a loose item belongs to no stack.
class ItemMotionTest : public ShopFixture {
 protected:
  void SetUp() override {
    Add(Object("Holder", {5, 0, 5}));
    Add(Object("Sounds", {0, 0, 0}, Json::array({Component("RecordingAudio")})));
    Load();
    engine.System<pizzeria::ItemInvariantCheck>().SetEnabled(false);
    item = pizzeria::LevelManager::Instance->InstantiateNewObject(ObjectType::Pizza, Find("Holder").transform());
    ASSERT_NE(item, nullptr);
    // With Holder as the parent, Local() is relative to it, so the holder's own place at (5, 0, 5)
    // does not enter the expected numbers.
    item->SetParent(&Find("Holder"), true);
    motion = item->GetComponent<ObjectController>();
    ASSERT_NE(motion, nullptr);
  }

  glm::vec3 Local() const { return item->transform().localPosition(); }
  glm::vec3 Euler() const { return item->transform().localEulerAngles(); }
  RecordingAudio& Sounds() { return Get<RecordingAudio>("Sounds"); }

  engine::GameObject* item = nullptr;
  ObjectController* motion = nullptr;
};

TEST_F(ItemMotionTest, KnowsItsHeightFromItsMesh) { EXPECT_NEAR(motion->ObjectBounds().size().y, 0.1f, 1e-6f); }

TEST_F(ItemMotionTest, FliesInAnArcAndLandsExactlyAfterAQuarterSecond) {
  item->transform().SetLocalPosition({0, 0, 0});
  const glm::vec3 destination{2, 1, 0};
  motion->MoveToDestination(destination, glm::vec3(0), false, false);
  EXPECT_TRUE(motion->isMovingNow());

  RunFrames(5, kFlightFrame);
  const glm::vec3 middle = Local();
  EXPECT_NEAR(middle.x, 1.0f, 1e-3f);
  // Halfway from 0 to 1 the straight path is at 0.5, and the arc adds 3.5, so the item is at 4.
  EXPECT_NEAR(middle.y, 0.5f + 3.5f, 1e-3f) << "the arc peaks 3.5 above the straight path";

  // Five and six make eleven frames, one more than the flight needs, so rounding in the summed
  // frame times cannot leave it unfinished.
  RunFrames(6, kFlightFrame);
  EXPECT_FALSE(motion->isMovingNow());
  EXPECT_EQ(Local(), destination);
  EXPECT_TRUE(Sounds().played.empty()) << "only moves of the player's character make a sound";
}

TEST_F(ItemMotionTest, ALandingOfThePlayersMovePuffsAndPops) {
  motion->MoveToDestination({0, 1, 0}, glm::vec3(0), true, false);
  RunFrames(11, kFlightFrame);
  ASSERT_FALSE(motion->isMovingNow());
  ASSERT_EQ(Sounds().played.size(), 1u);
  EXPECT_EQ(Sounds().played[0].first, pizzeria::SoundEffectName::Pop);
  EXPECT_EQ(Sounds().played[0].second, pizzeria::SoundEffectOption::InOrder);
  auto* puff = item->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(puff->isPlaying());
}

TEST_F(ItemMotionTest, TurnsTheShortWayAboutZ) {
  item->transform().SetLocalEulerAngles({0, 0, 350});
  motion->MoveToDestination({0, 1, 0}, glm::vec3(0), false, false);
  RunFrames(5, kFlightFrame);
  // From 350 the short way to 0 is 10 degrees forward, and half of it gives 355. The long way back
  // would read 175 here.
  EXPECT_NEAR(Euler().z, 355.0f, 0.05f) << "on its way to 360, not back through 180";
  RunFrames(6, kFlightFrame);
  const float z = Euler().z;
  // An angle next to zero can read as 0.0001 or as 359.9999, so the smaller distance to a full
  // turn is compared.
  EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 1e-3f);
}

TEST_F(ItemMotionTest, ARetargetDuringTheFlightMovesOnlyItsEnd) {
  item->transform().SetLocalPosition({0, 0, 0});
  motion->MoveToDestination({0, 2, 0}, {0, 90, 0}, false, false);
  RunFrames(3, kFlightFrame);
  const glm::vec3 bent{3, 0, 1};
  motion->ShakeObjects(bent, {0, 0, 45});
  EXPECT_FALSE(motion->isShakingNow()) << "a flight is bent, not joined by a shake";
  EXPECT_EQ(motion->targetDestination(), bent);

  // Three frames before the retarget and eight after make eleven in all. The flight keeps its
  // first clock; a restart would still be in the air here.
  RunFrames(8, kFlightFrame);
  ASSERT_FALSE(motion->isMovingNow());
  EXPECT_EQ(Local(), bent);
  EXPECT_NEAR(Euler().y, 90.0f, 1e-3f) << "the end rotation set when the flight started";
  // The 45 degrees passed to the shake are dropped: a retarget takes over the position but not the
  // rotation.
  EXPECT_NEAR(Euler().z, 0.0f, 1e-3f);
}

TEST_F(ItemMotionTest, ANewFlightReplacesTheOneInProgress) {
  item->transform().SetLocalPosition({0, 0, 0});
  motion->MoveToDestination({4, 0, 0}, glm::vec3(0), false, false);
  RunFrames(4, kFlightFrame);
  motion->MoveToDestination({0, 0, 4}, glm::vec3(0), false, false);
  // Twelve frames are counted from the second call, enough for a full new flight. If the first one
  // were still writing positions, the item could end at (4, 0, 0).
  RunFrames(12, kFlightFrame);
  EXPECT_FALSE(motion->isMovingNow());
  EXPECT_EQ(Local(), glm::vec3(0, 0, 4));
}

TEST_F(ItemMotionTest, AShakeMovesStraightForAShortMoment) {
  item->transform().SetLocalPosition({0, 0, 0});
  motion->ShakeObjects({1, 0, 0}, {0, 0, 10});
  EXPECT_TRUE(motion->isShakingNow());
  RunFrames(5, kShakeFrame);
  // Five of ten frames is half the shake: 0.5 of 1 unit, and 5 of 10 degrees.
  EXPECT_NEAR(Local().x, 0.5f, 1e-3f);
  EXPECT_NEAR(Local().y, 0.0f, 1e-5f) << "no arc";
  EXPECT_NEAR(Euler().z, 5.0f, 1e-2f);
  RunFrames(6, kShakeFrame);
  EXPECT_FALSE(motion->isShakingNow());
  EXPECT_EQ(Local(), glm::vec3(1, 0, 0));
}

TEST_F(ItemMotionTest, AnItemThatDestroysItselfIsParkedWhenItLands) {
  motion->MoveToDestination({0, 1, 0}, glm::vec3(0), false, true);
  RunFrames(11, kFlightFrame);
  EXPECT_FALSE(item->activeSelf());
  const auto& pool = pizzeria::LevelManager::Instance->poolingObjects();
  ASSERT_EQ(pool.size(), 1u);
  // The pool entry must point at the very same object: the item is switched off and kept for
  // reuse, not destroyed.
  EXPECT_EQ(pool[0].ObjectHandler.get(), item);
  EXPECT_EQ(pool[0].ObjectType, ObjectType::Pizza);
}

// Parking stops the item's routines; the reused item must not believe it still
// flies, or the stack layout's shakes would only retarget a flight that never ends.
TEST_F(ItemMotionTest, AnItemParkedInFlightMovesNormallyWhenReused) {
  auto* level = pizzeria::LevelManager::Instance;
  motion->MoveToDestination({0, 3, 0}, glm::vec3(0), false, false);
  RunFrames(2, kFlightFrame);
  level->DestroyObject(*item);
  RunFrames(1, kFlightFrame);
  engine::GameObject* reused = level->InstantiateNewObject(ObjectType::Pizza, Find("Holder").transform());
  // The pool has to hand back the same object, or the checks below would run on an item that never
  // flew.
  ASSERT_EQ(reused, item);
  item->SetParent(&Find("Holder"), true);
  item->transform().SetLocalPosition({0, 0, 0});
  EXPECT_FALSE(motion->isMovingNow());

  motion->ShakeObjects({0, 0, 2}, glm::vec3(0));
  RunFrames(12, kShakeFrame);
  EXPECT_EQ(Local(), glm::vec3(0, 0, 2));
}

TEST_F(ItemMotionTest, AFlightWaitsWhileTheGameIsPaused) {
  item->transform().SetLocalPosition({0, 0, 0});
  motion->MoveToDestination({2, 0, 0}, glm::vec3(0), false, false);
  RunFrames(2, kFlightFrame);
  const glm::vec3 before = Local();
  engine.time().SetTimeScale(0);
  // At normal speed twenty frames would be 0.5 s, twice the flight, so an item that ignored the
  // time scale would have landed.
  RunFrames(20, kFlightFrame);
  EXPECT_TRUE(motion->isMovingNow());
  EXPECT_EQ(Local(), before);
  engine.time().SetTimeScale(1);
  // Two frames before the pause and ten after make 0.3 s of game time, past the 0.25 s flight.
  RunFrames(10, kFlightFrame);
  EXPECT_FALSE(motion->isMovingNow());
}

}  // namespace
