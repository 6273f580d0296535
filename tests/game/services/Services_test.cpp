/*
 * Exercises the event log, the settings loader, and the analytics, attribution and social
 * components against a scratch folder, with no real network service behind them. Events are
 * appended to the log, flushed or closed to disk, then read back as one JSON value per line and
 * compared. The component tests first publish a ServicesConfig as the current one, then add the
 * component, send events, and check both its in-memory list and the file. The log, the preference
 * store, the current config and the log sink are shared across the process, so the tests put them
 * back when done.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"
#include "game/services/ATT.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"
#include "game/services/SocialController.h"
#include "support/ScratchFolder.h"

namespace pizzeria {
namespace {

using Json = nlohmann::json;

// Parses line by line, so an event broken over two lines makes Json::parse throw and fails the
// test. A file that cannot be opened gives an empty vector, because the first getline fails at
// once.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

// ---- the event log file ----

TEST(EventLogTest, EachEventIsOneLineWithTimeServiceNameAndParameters) {
  testsupport::ScratchFolder folder;
  EventLog log;
  log.Append("analytics", "dropped", {});  // not open yet
  log.Open(folder.path());
  log.Append("analytics", "LevelProgress1", {{"completedPhase", 2}});
  log.Append("attribution", "level-2-unlock", {{"token", "w9t2qe"}});
  // The raw newline in the name must be escaped on disk, or ReadLines would see two broken lines.
  // The null parameters are expected back as an empty object, so readers can index them like the
  // others.
  log.Append("analytics", "quote\"and\nnewline", nullptr);
  log.Close();
  // Of the five appends only the middle three count: the one before Open and this one after Close
  // must leave no line.
  log.Append("analytics", "after close", {});

  const auto lines = ReadLines(folder / EventLog::fileName);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["service"], "analytics");
  EXPECT_EQ(lines[0]["name"], "LevelProgress1");
  EXPECT_EQ(lines[0]["parameters"], (Json{{"completedPhase", 2}}));
  EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
  EXPECT_EQ(lines[1]["name"], "level-2-unlock");
  EXPECT_EQ(lines[2]["name"], "quote\"and\nnewline");
  EXPECT_EQ(lines[2]["parameters"], Json::object());
}

TEST(EventLogTest, RotatesAtItsBoundAndKeepsTheNewestLines) {
  testsupport::ScratchFolder folder;
  EventLog log;
  // A bound of 2000 bytes is small enough for 400 events to force rotation.
  log.Open(folder.path(), 2000);
  for (int i = 0; i < 400; ++i) {
    log.Append("analytics", "tick", {{"i", i}});
    if (i % 20 == 19) log.Flush();  // several batches, so the size is looked at between them
  }
  log.Close();
  const auto current = ReadLines(folder / EventLog::fileName);
  const auto rotated = ReadLines(folder / EventLog::rotatedFileName);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(rotated.empty());
  // The size is looked at between batches, so a file may pass 2000 by what one batch adds. The
  // second 2000 is the room allowed for those 20 short lines.
  EXPECT_LT(std::filesystem::file_size(folder / EventLog::fileName), 2000u + 2000u);
  EXPECT_EQ(current.back()["parameters"]["i"], 399);
  // The older file ends where the newer one starts: nothing lost at the seam.
  EXPECT_EQ(rotated.back()["parameters"]["i"].get<int>() + 1, current.front()["parameters"]["i"].get<int>());
}

TEST(EventLogTest, AnUnwritableFolderLosesTheLogNotTheGame) {
  testsupport::ScratchFolder folder;
  // A plain file takes the name of the folder, so the log cannot create or open anything beneath
  // it.
  folder.Write("blocked", "a file where the folder should be");
  EventLog log;
  std::vector<std::string> warnings;
  // SetSink hands back the sink it replaces. The new one captures a local vector by reference, so
  // the old one must be restored before the test returns.
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { warnings.emplace_back(text); });
  log.Open(folder / "blocked");
  log.Append("analytics", "a", {});
  log.Flush();
  // A second event after the failed flush shows that the failure is reported once, not again for
  // each batch.
  log.Append("analytics", "b", {});
  log.Close();
  engine::Log::SetSink(std::move(previous));
  EXPECT_EQ(warnings.size(), 1u);
}

// ---- the services settings ----

struct SettingsCase {
  // Becomes the suffix of the generated test name, so it may hold only letters, digits and
  // underscores and must be unique in the suite.
  std::string name;
  std::string text;
  bool warned;
  std::string appToken;
  std::string privacyPolicyUrl;
};

class ServicesSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ServicesSettingsTest, ReadsTokensAndRefusesWhatItCannotUse) {
  testsupport::ScratchFolder folder;
  folder.Write("services.json", GetParam().text);
  std::vector<std::string> warnings;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { warnings.emplace_back(text); });
  const ServicesConfig config = ServicesConfig::Load(folder / "services.json");
  // Restored before the ASSERT below, which returns early on failure and would otherwise leave the
  // sink writing to a destroyed vector.
  engine::Log::SetSink(std::move(previous));
  EXPECT_EQ(config.attributionAppToken, GetParam().appToken);
  EXPECT_EQ(config.privacyPolicyUrl, GetParam().privacyPolicyUrl);
  // Must be an ASSERT, since warnings[0] is read next and would be out of range on an empty
  // vector.
  ASSERT_EQ(warnings.size(), GetParam().warned ? 1u : 0u);
  if (GetParam().warned) {
    EXPECT_NE(warnings[0].find("services.json"), std::string::npos) << warnings[0];
  }
}

// Refused input costs exactly one warning. The last case shows that a malformed section discards
// the whole file: its https address is valid, yet privacyPolicyUrl is expected empty.
INSTANTIATE_TEST_SUITE_P(
    Files, ServicesSettingsTest,
    ::testing::Values(
        SettingsCase{"Whole", R"({"attribution": {"appToken": "abc"}, "privacyPolicyUrl": "https://x.test/p"})", false,
                     "abc", "https://x.test/p"},
        SettingsCase{"PlainHttpAddressIsNotOpened", R"({"privacyPolicyUrl": "http://x.test/p"})", true, "", ""},
        SettingsCase{"ScriptAddressIsNotOpened", R"({"privacyPolicyUrl": "javascript:void"})", true, "", ""},
        SettingsCase{"WrongTypeLeavesEverythingOff", R"({"attribution": {"appToken": 12}})", true, "", ""},
        SettingsCase{"BrokenJson", R"({"attribution": )", true, "", ""},
        SettingsCase{"SectionNotAnObject", R"({"attribution": [1], "privacyPolicyUrl": "https://x.test/p"})", true, "",
                     ""}),
    [](const auto& test) { return test.param.name; });

// ---- the services ----

class ServicesTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so folder.path() is usable. The data folder
  // is set before the database controller is started, which keeps its files in the scratch folder.
  ServicesTest() {
    DatabaseController::SetDataFolder(folder.path());
    DatabaseController::DatabaseFileController(Environments::LOCAL);
    PlayerPrefsManager::UseStore(SqlitePreferenceStore::OpenInMemory());
    EventLog::Shared().Open(folder.path());
  }
  // The body runs before the members are destroyed, so the log is closed while its folder still
  // exists. Resetting the store and the config keeps one test's settings out of the next.
  ~ServicesTest() override {
    EventLog::Shared().Close();
    PlayerPrefsManager::UseStore(nullptr);
    ServicesConfig::SetCurrent({});
  }

  // Call ServicesConfig::SetCurrent before this: the push token test expects the configured token
  // to be forwarded as soon as the component has been added.
  template <class T>
  T& Add() {
    return engine.persistentScene().CreateGameObject("Service").AddComponent<T>();
  }
  std::vector<Json> Lines() {
    // The log stays open during the test, so pending events must be flushed before the file is
    // read.
    EventLog::Shared().Flush();
    return ReadLines(folder / EventLog::fileName);
  }

  // Declared before the engine and therefore destroyed after it, so the folder outlives the
  // components.
  testsupport::ScratchFolder folder;
  engine::Engine engine{1};
};

TEST_F(ServicesTest, AnalyticsWithoutDependenciesDropsEveryEvent) {
  ServicesConfig config;
  config.analyticsDependenciesAvailable = false;
  ServicesConfig::SetCurrent(config);
  AnalyticsController& analytics = Add<AnalyticsController>();
  analytics.SendEvent("LevelUnlock", "level", 2);
  EXPECT_TRUE(analytics.sentEvents().empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ServicesTest, AnalyticsKeepsTheValueTypeInTheLog) {
  AnalyticsController& analytics = Add<AnalyticsController>();
  analytics.SendEvent("LevelProgress1", "completedPhase", 3);
  analytics.SendEvent("ATT", "status", std::string("DENIED"));
  // 17.5 has an exact binary form, so the float survives the trip through JSON text and can be
  // compared for equality as a double.
  analytics.SendEvent("userAge", "age", 17.5f);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // JSON equality tells the number 3 from the string "3", so this also catches a value that was
  // turned into text on the way.
  EXPECT_EQ(lines[0]["parameters"], (Json{{"completedPhase", 3}}));
  EXPECT_EQ(lines[1]["parameters"], (Json{{"status", "DENIED"}}));
  EXPECT_EQ(lines[2]["parameters"]["age"].get<double>(), 17.5);
}

TEST_F(ServicesTest, OnlyTheFirstPushTokenIsForwardedAndSaved) {
  ServicesConfig config;
  config.pushToken = "first-token";
  ServicesConfig::SetCurrent(config);
  AnalyticsController& analytics = Add<AnalyticsController>();
  EXPECT_EQ(AttributionController::deviceToken(), "first-token");
  EXPECT_EQ(DatabaseController::GetDataFromLocal<std::optional<std::string>>("pushToken"), "first-token");

  // A later token must change neither copy, the one held for attribution nor the one saved under
  // "pushToken".
  analytics.OnTokenReceived("second-token");
  EXPECT_EQ(AttributionController::deviceToken(), "first-token");
  EXPECT_EQ(DatabaseController::GetDataFromLocal<std::optional<std::string>>("pushToken"), "first-token");
}

TEST_F(ServicesTest, AttributionTokensComeFromTheSettings) {
  ServicesConfig config;
  config.attributionAppToken = "app";
  // Only one event has a token, so of the four sends below just "level-2-unlock" may reach the
  // tracked list and the log.
  config.attributionEventTokens = {{"level-2-unlock", "w9t2qe"}};
  ServicesConfig::SetCurrent(config);
  AttributionController& attribution = Add<AttributionController>();
  attribution.SendEvent("level-2-unlock");
  attribution.SendEvent("level-3-unlock");  // no token in the settings
  attribution.SendEvent("level-9-unlock");  // not one of the game's events
  attribution.SendEvent(EventName::TestEvent);
  ASSERT_EQ(attribution.trackedEvents().size(), 1u);
  EXPECT_EQ(attribution.trackedEvents()[0], (AttributionEvent{EventName::Level2Unlock, "w9t2qe"}));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["service"], "attribution");
  EXPECT_EQ(lines[0]["name"], "level-2-unlock");
}

TEST_F(ServicesTest, AttributionWithoutAnAppTokenIsNeverStarted) {
  ServicesConfig config;
  // The event does have its token here, so only the app token left unset can explain why nothing
  // is tracked.
  config.attributionEventTokens = {{"level-2-unlock", "w9t2qe"}};
  ServicesConfig::SetCurrent(config);
  AttributionController& attribution = Add<AttributionController>();
  attribution.SendEvent("level-2-unlock");
  EXPECT_FALSE(attribution.isStarted());
  EXPECT_TRUE(attribution.trackedEvents().empty());
}

TEST_F(ServicesTest, TrackingAnswersGoOutByName) {
  AnalyticsController& analytics = Add<AnalyticsController>();
  // Statuses 0 to 3 each map to a name; 7 maps to none and must send nothing, so five answers give
  // four events.
  for (int status : {0, 1, 2, 3, 7}) ATT::AuthorizationTrackingReceived(status);
  std::vector<std::string> sent;
  for (const AnalyticsEvent& event : analytics.sentEvents()) sent.push_back(event.parameterValue);
  EXPECT_EQ(sent, (std::vector<std::string>{"NOT_DETERMINED", "RESTRICTED", "DENIED", "AUTHORIZED"}));
}

// ---- achievements ----

struct IncrementCase {
  std::string name;
  std::vector<int> steps;
  int expectedProgress;
  // One entry per call that answered, in call order.
  std::vector<bool> callbacks;
};

// ServicesTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class AchievementIncrementTest : public ServicesTest, public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(AchievementIncrementTest, PizzaChainStepsAreCappedAtThree) {
  SocialController& social = Add<SocialController>();
  social.StartSocial();
  std::vector<bool> answers;
  for (int step : GetParam().steps) {
    // Progress for this achievement counts steps, not the 100.0 passed along. With steps 2, 2, 2
    // the stored value goes 2, then 3 instead of 4, then stays 3, and each call still answers
    // true. The answers are read without running a frame, so the callback must arrive within the
    // call.
    social.AchievementHandler(AchievementName::PizzaChain, 100.0, step, [&](bool ok) { answers.push_back(ok); });
  }
  EXPECT_EQ(SocialController::StoredProgress(AchievementName::PizzaChain), GetParam().expectedProgress);
  EXPECT_EQ(answers, GetParam().callbacks);
}

INSTANTIATE_TEST_SUITE_P(Steps, AchievementIncrementTest,
                         ::testing::Values(IncrementCase{"ThreeStepsInOne", {3}, 3, {true}},
                                           IncrementCase{"FiveStepsCountThree", {5}, 3, {true}},
                                           IncrementCase{"OneThenOne", {1, 1}, 2, {true, true}},
                                           IncrementCase{"PastTheEndStaysComplete", {2, 2, 2}, 3, {true, true, true}}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ServicesTest, AFailedSignInSkipsEveryReport) {
  ServicesConfig config;
  config.signInFails = true;
  ServicesConfig::SetCurrent(config);
  SocialController& social = Add<SocialController>();
  social.StartSocial();
  bool called = false;
  // After a failed sign-in the callback is not called at all, not even with false, so a caller
  // must not wait for it.
  social.AchievementHandler(AchievementName::Welcome, 100.0, 0, [&](bool) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(SocialController::StoredProgress(AchievementName::Welcome), 0);
  EXPECT_EQ(social.IsAuthenticated(), AuthenticateState::Unauthenticated);
}

TEST_F(ServicesTest, AnUnlockIsKeptInThePreferenceStore) {
  SocialController& social = Add<SocialController>();
  social.StartSocial();
  // A null callback is allowed. With a step of 0 the stored progress is the percentage, 100,
  // unlike the step count kept for PizzaChain.
  social.AchievementHandler(AchievementName::Welcome, 100.0, 0, nullptr);
  EXPECT_EQ(SocialController::StoredProgress(AchievementName::Welcome), 100);
  EXPECT_EQ(SocialController::StoredProgress(AchievementName::Millionaire), 0);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);  // the sign-in, then the report
  EXPECT_EQ(lines[1]["name"], "achievement");
  EXPECT_EQ(lines[1]["parameters"]["achievement"], "Welcome");
}

}  // namespace
}  // namespace pizzeria
