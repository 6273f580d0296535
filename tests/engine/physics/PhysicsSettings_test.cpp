/*
 * Checks how layer names and the table of meeting layers are read, from parsed JSON and from
 * files. One test reads a good document and queries it by name, number and mask. The bad documents
 * must name the faulty place and leave earlier settings as they were, and a broken or absent file
 * must be logged with the same effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

using engine::PhysicsSettings;
using Json = nlohmann::ordered_json;

namespace {

TEST(PhysicsSettings, ReadsLayersAndTheMatrix) {
  PhysicsSettings settings;
  const Json json = Json::parse(R"({
    "layers": ["Default", "", "Ignore Raycast", "Player", "Zone", "Customer"],
    "collisionMatrix": {"Default": ["*"], "Zone": ["Player", "Customer"]}
  })");
  std::string error;
  ASSERT_TRUE(settings.LoadJson(json, "physics.json", &error)) << error;
  // A layer's number is its place in the list counted from 0, so Player is 3, Zone is 4 and
  // Customer is 5.
  EXPECT_EQ(settings.NameToLayer("Zone"), 4);
  EXPECT_EQ(settings.LayerToName(3), "Player");
  EXPECT_EQ(settings.NameToLayer("Nothing"), -1);
  // A name that is not listed adds no bit: the mask is 8 | 16 = 24.
  EXPECT_EQ(settings.GetMask({"Player", "Zone", "Nothing"}), (1u << 3) | (1u << 4));
  EXPECT_TRUE(settings.LayersMeet(4, 3));
  // Meeting works both ways although the matrix states it once: Zone lists Customer, and the
  // question is asked from Customer's side. Zone does not list itself, so two zones do not meet.
  EXPECT_TRUE(settings.LayersMeet(5, 4));
  EXPECT_TRUE(settings.LayersMeet(0, 5));   // Default meets everything
  EXPECT_FALSE(settings.LayersMeet(3, 5));  // nobody lists Player with Customer
  EXPECT_FALSE(settings.LayersMeet(4, 4));
}

struct BadCase {
  const char* json;
  const char* where;
};

class BadSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, AreRefusedWithThePlaceAndKeepThePreviousSettings) {
  PhysicsSettings settings;
  // Changes one pair from its default first. A refused load that reset the settings to defaults,
  // and did not keep the previous ones, would then show.
  settings.SetLayersMeet(0, 0, false);
  std::string error;
  EXPECT_FALSE(settings.LoadJson(Json::parse(GetParam().json), "physics.json", &error));
  EXPECT_NE(error.find("physics.json: " + std::string(GetParam().where) + ":"), std::string::npos) << error;
  EXPECT_FALSE(settings.LayersMeet(0, 0));
  EXPECT_EQ(settings.LayerToName(0), "Default");
}

// For a doubled name the pointer gives the second entry, /layers/1. In an escaped name "~" becomes
// "~0" and "/" becomes "~1", so In/Out~1 turns into In~1Out~01.
INSTANTIATE_TEST_SUITE_P(
    PhysicsSettings, BadSettings,
    ::testing::Values(BadCase{R"([1])", ""}, BadCase{R"({"layers": "Default"})", "/layers"},
                      BadCase{R"({"layers": ["A", 3]})", "/layers/1"},
                      BadCase{R"({"layers": ["A", "A"]})", "/layers/1"},
                      BadCase{R"({"layers": ["A"], "collisionMatrix": {"B": []}})", "/collisionMatrix/B"},
                      BadCase{R"({"layers": ["A"], "collisionMatrix": {"A": ["A", "C"]}})", "/collisionMatrix/A/1"},
                      // a layer name with "/" or "~" in it is escaped in the pointer
                      BadCase{R"({"layers": ["A"], "collisionMatrix": {"In/Out~1": []}})",
                              "/collisionMatrix/In~1Out~01"}));

TEST(PhysicsSettings, AnUnreadableFileIsLoggedAndChangesNothing) {
  const auto path = std::filesystem::temp_directory_path() / "pizzeria-physics-settings-test.json";
  {
    // The inner block closes the stream, so the unfinished JSON is on disk before the file is
    // loaded.
    std::ofstream out(path);
    out << "{ \"layers\": [";
  }
  std::string logged;
  // The sink writes into a local string by reference, so the previous sink has to be put back
  // before the test ends.
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { logged += line; });
  PhysicsSettings settings;
  EXPECT_FALSE(settings.LoadFile(path));
  EXPECT_FALSE(settings.LoadFile(path.string() + ".missing"));
  engine::Log::SetSink(previous);
  std::filesystem::remove(path);
  EXPECT_NE(logged.find(path.string()), std::string::npos);
  EXPECT_EQ(settings.LayerToName(0), "Default");
}

TEST(PhysicsSettings, TheShippedFileLoads) {
  PhysicsSettings settings;
  ASSERT_TRUE(settings.LoadFile(std::filesystem::path(PIZZERIA_SOURCE_ASSETS) / "config/physics.json"));
  // Asks only that Player exists, not for its number, so the shipped layers can be reordered
  // without touching this test.
  EXPECT_GE(settings.NameToLayer("Player"), 0);
}

}  // namespace
