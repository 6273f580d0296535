/*
 * Feeds JSON to the navigation settings and checks what is taken over, what keeps its default and
 * what is refused. A good document is read back value by value, a table of bad ones must each fail
 * with a message naming the offending place, and a last document with extreme values must still
 * pass. The settings are loaded straight from parsed JSON, so neither an engine nor a file is
 * involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavigationSettings.h"

using engine::NavigationSettings;
using Json = nlohmann::ordered_json;

namespace {

TEST(NavigationSettings, ReadsAgentTypesAreasAndBuildValues) {
  NavigationSettings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadJson(Json::parse(R"({
    "agentTypes": [{"name": "Humanoid"}, {"name": "Bonus", "radius": 0.5, "height": 1.5}],
    "areas": [{"name": "Walkable"}, {"name": "Road", "cost": 3}],
    "build": {"cellSize": 0.2, "tileSize": 32}
  })"),
                                "navigation.json", &error))
      << error;
  ASSERT_EQ(settings.agentTypes().size(), 2u);
  // The ID is the entry's place in the list: Humanoid is 0 and Bonus is 1. Areas are numbered the
  // same way, which is why Road is 1 below.
  EXPECT_EQ(settings.agentTypes()[1].agentTypeID, 1);
  EXPECT_FLOAT_EQ(settings.agentTypes()[1].agentRadius, 0.5f);
  EXPECT_FLOAT_EQ(settings.agentTypes()[1].agentClimb, 0.4f);  // default kept
  EXPECT_EQ(settings.GetAreaFromName("Road"), 1);
  EXPECT_FLOAT_EQ(settings.areas()[1].cost, 3);
  EXPECT_FLOAT_EQ(settings.cellSize, 0.2f);
  EXPECT_EQ(settings.tileSize, 32);
  // The build object above leaves cellHeight out, so it must keep its default rather than become
  // zero.
  EXPECT_FLOAT_EQ(settings.cellHeight, 0.05f);
}

// One refused document, with the JSON pointer that the error message has to carry between the file
// name and the next colon.
struct BadCase {
  const char* json;
  const char* where;
};

class BadNavigationSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadNavigationSettings, AreRefusedWithThePlaceAndChangeNothing) {
  NavigationSettings settings;
  std::string error;
  EXPECT_FALSE(settings.LoadJson(Json::parse(GetParam().json), "navigation.json", &error));
  EXPECT_NE(error.find("navigation.json: " + std::string(GetParam().where) + ":"), std::string::npos) << error;
  // A fresh object has one agent type, three areas and a cell size of 0.1. Some cases hold a valid
  // entry before the bad one, such as cellSize 0.2 ahead of tileSize 3.5, so a loader that stored
  // values as it read them would leave 0.2 behind and fail here.
  EXPECT_EQ(settings.agentTypes().size(), 1u);
  EXPECT_EQ(settings.areas().size(), 3u);
  EXPECT_FLOAT_EQ(settings.cellSize, 0.1f);
}

// Pointers count list entries from 0, so the second agent type's radius is /agentTypes/1/radius.
// Seventeen areas are too many as a whole, hence the pointer names the list and no single entry.
// The maxAgents value is one more than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    NavigationSettings, BadNavigationSettings,
    ::testing::Values(BadCase{R"({"agentTypes": []})", "/agentTypes"},
                      BadCase{R"({"agentTypes": [{"radius": 1}]})", "/agentTypes/0/name"},
                      BadCase{R"({"agentTypes": [{"name": "A"}, {"name": "B", "radius": -1}]})",
                              "/agentTypes/1/radius"},
                      BadCase{R"({"areas": [{"name": "A", "cost": "high"}]})", "/areas/0/cost"},
                      BadCase{R"({"build": {"cellSize": 0.2, "tileSize": 3.5}})", "/build/tileSize"},
                      BadCase{R"({"areas": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
                                 {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"},
                                 {"name": "10"}, {"name": "11"}, {"name": "12"}, {"name": "13"}, {"name": "14"},
                                 {"name": "15"}, {"name": "16"}, {"name": "17"}]})",
                              "/areas"},
                      // Well-typed but beyond what a build can take: a tile count or a
                      // cell size that would overflow an int or build for minutes.
                      BadCase{R"({"build": {"tileSize": 100000000000}})", "/build/tileSize"},
                      BadCase{R"({"build": {"tileSize": 4096}})", "/build/tileSize"},
                      BadCase{R"({"build": {"cellSize": 0.000001}})", "/build/cellSize"},
                      BadCase{R"({"build": {"cellHeight": 1e30}})", "/build/cellHeight"},
                      BadCase{R"({"build": {"maxAgents": 2147483648}})", "/build/maxAgents"},
                      BadCase{R"({"agentTypes": [{"name": "A", "radius": 1e9}]})", "/agentTypes/0/radius"},
                      BadCase{R"({"agentTypes": [{"name": "A", "slope": 720}]})", "/agentTypes/0/slope"}));

// The accepting side of the range checks: a tileSize of 512 must load, while the 4096 in the table
// above must not.
TEST(NavigationSettings, TakesTheLargestValuesAllowed) {
  NavigationSettings settings;
  std::string error;
  EXPECT_TRUE(settings.LoadJson(
      Json::parse(R"({"build": {"cellSize": 5, "cellHeight": 0.01, "tileSize": 512, "maxAgents": 1024}})"),
      "navigation.json", &error))
      << error;
  EXPECT_EQ(settings.tileSize, 512);
}

}  // namespace
