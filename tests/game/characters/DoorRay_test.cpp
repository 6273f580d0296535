/*
 * Walks a carrier under a row of overhead trigger boxes and checks what the recording door was
 * told. The boxes at z 0 and z 3 have different tags but share one door, the one at z 6 has no
 * door helper, and x 20 is clear of them all. Each test moves the carrier, lets frames run, then
 * reads the recorded opens and closes.
 */
#include <gtest/gtest.h>

#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;

// A volume above head height: the door ray reaches from 1 to 4 units above the feet.
Json Overhead(const std::string& name, const std::string& tag, const glm::vec3& position, Json extra = Json::array()) {
  // Centred 2.5 up and 1 high, the box spans 2 to 3 units above the object, inside the ray's
  // reach.
  Json components = Json::array(
      {Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 2.5f, 0})}, {"size", Vec({2, 1, 2})}})});
  for (auto& c : extra) components.push_back(c);
  Json object = Object(name, position, components);
  object["tag"] = tag;
  return object;
}

Json DoorVolume(const std::string& name, const std::string& tag, const glm::vec3& position) {
  return Overhead(name, tag, position,
                  Json::array({Component(
                      "DoorHelper", {{"_doorController", {{"object", "Door"}, {"component", "RecordingDoor"}}}})}));
}

class DoorRayTest : public ShopFixture {
 protected:
  void SetUp() override {
    Add(Object("Door", {0, 0, 0}, Json::array({Component("RecordingDoor")})));
    Add(DoorVolume("Front", "DoorTag", {0, 0, 0}));
    Add(DoorVolume("Back", "DoorBackSideTag", {0, 0, 3}));
    Add(Overhead("Lamp", "Untagged", {0, 0, 6}));
    Add(shoptest::Carrier("Carrier", {20, 0, 0}, 3));
    Load();
    RunFrames(2);
  }
  RecordingDoor& Door() { return Get<RecordingDoor>("Door"); }
  void WalkTo(const glm::vec3& position) {
    Teleport("Carrier", position);
    RunFrames(2);
  }
};

TEST_F(DoorRayTest, OpensOnceWhileUnderTheDoorAndClosesWhenClear) {
  EXPECT_TRUE(Door().opens.empty()) << "the carrier's own body is not a door";
  WalkTo({0, 0, 0});
  // Still under the same box, which reaches 1 unit to each side, so the repeated hit must not open
  // the door again.
  WalkTo({0.5f, 0, 0});
  ASSERT_EQ(Door().opens.size(), 1u);
  EXPECT_FALSE(Door().opens[0]);
  EXPECT_EQ(Door().closes, 0);
  WalkTo({20, 0, 0});
  EXPECT_EQ(Door().closes, 1);
}

TEST_F(DoorRayTest, TheBackSideOpensTheOtherWay) {
  WalkTo({0, 0, 3});
  ASSERT_EQ(Door().opens.size(), 1u);
  EXPECT_TRUE(Door().opens[0]);
}

TEST_F(DoorRayTest, AnotherHitKeepsTheDoorOpenUntilTheRayHitsNothing) {
  WalkTo({0, 0, 0});
  // The lamp counts as a hit although it has no door, and only an empty ray closes the door.
  WalkTo({0, 0, 6});
  EXPECT_EQ(Door().closes, 0);
  WalkTo({0, 0, 3});
  EXPECT_EQ(Door().opens.size(), 1u) << "no second opening while the first is not closed";
  WalkTo({20, 0, 0});
  EXPECT_EQ(Door().closes, 1);
}

TEST_F(DoorRayTest, AnObjectOverheadThatIsNoDoorOpensNothing) {
  WalkTo({0, 0, 6});
  WalkTo({20, 0, 0});
  EXPECT_TRUE(Door().opens.empty());
  EXPECT_EQ(Door().closes, 0);
}

}  // namespace
