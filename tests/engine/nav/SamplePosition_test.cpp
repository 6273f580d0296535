/*
 * Asks the navigation mesh for the point nearest to a given position, around a counter in the
 * middle of the floor. The fixture builds the mesh once the counter stands, so the counter is
 * already cut out when a test samples. A table of cases goes through both ways of asking, by area
 * mask and by filter, and the remaining tests cover masks, unknown agent types and the lookups by
 * name.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"

using engine::NavigationWorld;
using engine::NavMeshHit;
using engine::NavMeshQueryFilter;

namespace {

class SamplePosition : public NavTestScene {
 public:
  SamplePosition() {
    Wall("Counter", {0, 0, 0}, {2, 1, 2});
    Build();
  }
  // The bonus pickups' filter: the agent type named "Bonus" and the "Walkable" area.
  NavMeshQueryFilter BonusFilter() const {
    NavMeshQueryFilter filter;
    // If no type has that name the filter keeps its default agent type, so the tests rely on the
    // settings listing one; the last test checks that the name is found.
    for (int i = 0; i < navigation.GetSettingsCount(); ++i) {
      if (navigation.GetSettingsByIndex(i).name == "Bonus")
        filter.agentTypeID = navigation.GetSettingsByIndex(i).agentTypeID;
    }
    // The mask has one bit for each area, at the area's index. Walkable is index 0, so the mask is
    // 1, the same value the cases expect in hit.mask.
    filter.areaMask = 1 << navigation.GetAreaFromName("Walkable");
    return filter;
  }
};

struct SampleCase {
  const char* name;
  glm::vec3 source;
  float maxDistance;
  bool bonus;  // the Bonus filter instead of agent type 0 over all areas
  bool found;
  float awayFromCounter;  // how far outside the counter's face the point lies, at least
};

class SampleCases : public SamplePosition, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleCases, FindTheNearestMeshPointWithinTheDistance) {
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  const bool found = c.bonus ? navigation.SamplePosition(c.source, hit, c.maxDistance, BonusFilter())
                             : navigation.SamplePosition(c.source, hit, c.maxDistance, NavigationWorld::kAllAreas);
  ASSERT_EQ(found, c.found) << c.name;
  // The hit's own flag has to agree with the return value on a miss too; the other fields are read
  // only after a find.
  EXPECT_EQ(hit.hit, c.found) << c.name;
  if (!found) return;
  EXPECT_LE(hit.distance, c.maxDistance) << c.name;
  EXPECT_NEAR(glm::length(hit.position - c.source), hit.distance, 1e-4f) << c.name;
  EXPECT_NEAR(hit.position.y, 0, 0.03f) << c.name;
  EXPECT_EQ(hit.mask, 1) << c.name;
  // Distance beyond the counter's faces, which lie at 1 on both axes: a point at x = 1.3, z = 0
  // gives 0.3, and a point inside gives a negative number.
  const float outside = std::max(std::abs(hit.position.x), std::abs(hit.position.z)) - 1;
  EXPECT_GE(outside, c.awayFromCounter - 0.02f) << c.name;
}

// From x = 0.5 the mesh edge at 1.3 is 0.8 away, and the bonus edge at 1.5 is 1.0 away, both
// within 2. From the counter's centre the edge is 1.3 away, more than the 1 allowed. From x = 13
// the floor's edge at 10 is 3 away, more than 2.
INSTANTIATE_TEST_SUITE_P(
    Navigation, SampleCases,
    ::testing::Values(SampleCase{"on open floor", {5, 0, 5}, 0.5f, false, true, 0},
                      SampleCase{"inside the counter", {0.5f, 0, 0}, 2, false, true, 0.3f},
                      SampleCase{"inside the counter, bonus mesh keeps farther", {0.5f, 0, 0}, 2, true, true, 0.5f},
                      SampleCase{"a pickup's candidate one unit up", {4, 1, 4}, 2, true, true, 0},
                      SampleCase{"too far from the floor", {5, 3, 5}, 2, false, false, 0},
                      SampleCase{"too deep inside the counter", {0, 0, 0}, 1, false, false, 0},
                      SampleCase{"off the floor's edge", {13, 0, 0}, 2, false, false, 0}),
    [](const auto& test) {
      std::string name = test.param.name;
      // gtest takes only letters, digits and underscores in a test name, so spaces, commas and
      // apostrophes are replaced. The cast is needed because isalnum is undefined for negative
      // char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(SamplePosition, TheAreaMaskDecides) {
  NavMeshHit hit;
  const int notWalkable = 1 << navigation.GetAreaFromName("Not Walkable");
  EXPECT_FALSE(navigation.SamplePosition({5, 0, 5}, hit, 1, notWalkable));
  EXPECT_TRUE(navigation.SamplePosition({5, 0, 5}, hit, 1, 1 << navigation.GetAreaFromName("Walkable")));
  NavMeshQueryFilter unknownType;
  // No mesh is built for an agent type the settings do not list, so the query fails even above
  // open floor.
  unknownType.agentTypeID = 42;
  EXPECT_FALSE(navigation.SamplePosition({5, 0, 5}, hit, 1, unknownType));
}

TEST_F(SamplePosition, AgentTypesAndAreasAreFoundByName) {
  EXPECT_EQ(navigation.GetSettingsNameFromID(BonusFilter().agentTypeID), "Bonus");
  EXPECT_NE(BonusFilter().agentTypeID, 0);
  EXPECT_EQ(navigation.GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(navigation.GetAreaFromName("Lava"), -1);
  EXPECT_EQ(navigation.GetSettingsNameFromID(99), "");
}

}  // namespace
