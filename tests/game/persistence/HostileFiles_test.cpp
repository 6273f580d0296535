/*
 * Feeds damaging input to the game's file readers and checks that each fault ends in a located
 * message or a recovered file. Tables of cases drive the tests: texts are crossed with readers,
 * and things that are not regular files are put where the save or the preferences database
 * belongs. The reader tests look only at the error text, while the save tests boot the database
 * controller and then inspect the value, the file set aside and the logged error. Cases in one
 * test share a scratch folder, so the file tests empty it before each case to keep the counts of
 * set-aside files exact.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "SaveFileFixture.h"
#include "engine/scene/SceneDocument.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/JsonText.h"
#include "game/localization/LanguageModel.h"
#include "game/localization/TextMaterial.h"
#include "game/persistence/IsoDateTime.h"
#include "game/persistence/SqlitePreferenceStore.h"

namespace pizzeria {
namespace {

// Texts no reader of ours may crash or hang on.
struct HostileText {
  const char* what;
  std::string text;
  const char* expected;  // a piece of the located message
};

// Built once on first use and shared by the reader test and the save test, so a text added here is
// tried against both.
const std::vector<HostileText>& HostileTexts() {
  static const std::vector<HostileText> texts = {
      {"a number beyond a double", "{\"playerMoney\": 1e400}", "number overflow"},
      {"a negative number beyond a double", "{\"a\": [1, -2e999]}", "number overflow"},
      {"arrays nested far too deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
      {"objects nested far too deep",
       [] {
         // Gives 50000 openings of {"a":, a 1 as the innermost value and 50000 closing braces. The
         // text is balanced and otherwise valid JSON, so depth is the only ground for refusing it.
         std::string text;
         for (int i = 0; i < 50000; ++i) text += "{\"a\":";
         return text + "1" + std::string(50000, '}');
       }(),
       "nested deeper"},
  };
  return texts;
}

// Every reader of outside files, as a function from text to its error ("" when it took the text).
struct Reader {
  const char* name;
  const char* place;  // how its message locates a fault on the first line
  // The folder is there for readers that take a path instead of text; the others ignore it.
  std::function<std::string(const std::string& text, const testsupport::ScratchFolder& folder)> read;
};

// Wraps each reader so that its own way of reporting comes out as one string. The scene reader
// fills a list, of which the first error is used; the others fill a string passed by reference.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"scene or template", "scenes/hostile.json:1:",
       [](const std::string& text, const testsupport::ScratchFolder&) {
         std::vector<engine::SceneError> errors;
         engine::SceneLinks links;
         engine::SceneDocument::FromText(text, "scenes/hostile.json", engine::SceneFileKind::Scene, links, errors);
         return errors.empty() ? std::string() : errors.front().ToString();
       }},
      {"language package", "languages/hostile.json: not valid JSON (line 1, column",
       [](const std::string& text, const testsupport::ScratchFolder&) {
         std::string error;
         LanguageModel::Parse(text, "languages/hostile.json", error);
         return error;
       }},
      {"font style record", "fonts/hostile.json: not valid JSON (line 1, column",
       [](const std::string& text, const testsupport::ScratchFolder&) {
         std::string error;
         TextMaterial::Parse(text, "hostile", "fonts/hostile.json", error);
         return error;
       }},
      {"config file", "config.json: not valid JSON (line 1, column",
       [](const std::string& text, const testsupport::ScratchFolder& folder) {
         // This reader loads from disk, so the text is written first. Each case writes to the same
         // name again.
         folder.Write("config.json", text);
         std::string error;
         engine::ReadJsonFile(folder / "config.json", error);
         return error;
       }},
  };
  return readers;
}

// Runs 4 readers against 4 texts, 16 combinations in all. The message must hold both the kind of
// fault and the reader's own place prefix, so an error that is right but does not say where fails
// too.
TEST(HostileText, EveryReaderTurnsParserFailuresIntoALocatedError) {
  testsupport::ScratchFolder folder;
  for (const auto& reader : Readers()) {
    for (const auto& hostile : HostileTexts()) {
      SCOPED_TRACE(std::string(reader.name) + ", " + hostile.what);
      const std::string error = reader.read(hostile.text, folder);
      EXPECT_NE(error.find(hostile.expected), std::string::npos) << error;
      EXPECT_NE(error.find(reader.place), std::string::npos) << error;
    }
  }
}

// Checks the limit from both sides: exactly the limit of nested arrays parses, and one more is
// refused.
TEST(HostileText, NestingUpToTheLimitIsRead) {
  const std::string deep = std::string(engine::kJsonNestingLimit, '[') + std::string(engine::kJsonNestingLimit, ']');
  engine::JsonTextError fault;
  EXPECT_TRUE(engine::ParseJsonText(deep, fault)) << fault.ToString();
  const std::string deeper = "[" + deep + "]";
  EXPECT_FALSE(engine::ParseJsonText(deeper, fault));
  // Byte offsets count from zero. Brackets 0 to limit - 1 are the allowed ones, so the first
  // bracket too many sits at the offset equal to the limit.
  EXPECT_EQ(fault.byte, static_cast<size_t>(engine::kJsonNestingLimit));
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(engine::ParseJsonText("[\"" + std::string(1000, '[') + "\\\"\"]", fault)) << fault.ToString();
}

// Checks both ends of the range and dates beyond them. One second before 1900 becomes
// 1900-01-01T00:00:00, and 9999 becomes 2200-01-01T00:00:00, while the two limits themselves come
// back unchanged.
TEST(SavedDates, DatesFarOffAreHeldWithinTheYearsTheClockCanMeasureFromNow) {
  struct Case {
    const char* text;
    const char* readAs;
  };
  const std::vector<Case> cases = {
      {"2026-03-01T12:00:00+00:00", "2026-03-01T12:00:00"}, {"1900-01-01T00:00:00+00:00", "1900-01-01T00:00:00"},
      {"1899-12-31T23:59:59+00:00", "1900-01-01T00:00:00"}, {"1677-01-01T00:00:00+00:00", "1900-01-01T00:00:00"},
      {"0001-01-01T00:00:00+00:00", "1900-01-01T00:00:00"}, {"2200-01-01T00:00:00+00:00", "2200-01-01T00:00:00"},
      {"2263-05-01T00:00:00+00:00", "2200-01-01T00:00:00"}, {"9999-12-31T23:59:59+00:00", "2200-01-01T00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = IsoDateTime::Parse(c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, IsoDateTime::Parse(std::string(c.readAs) + "+00:00").value());
    // The offline time from it is measured without overflow.
    const auto now = std::chrono::system_clock::now();
    // Compares the sign of the difference with a direct comparison of the dates. A signed 64-bit
    // count of nanoseconds spans about 292 years, so a date left at 1677 would lie too far from
    // now, the subtraction would wrap and the two answers would differ.
    EXPECT_EQ((now - *read) > std::chrono::nanoseconds(0), *read < now);
  }
}

class HostileSave : public SaveFileFixture {};

TEST_F(HostileSave, AnUnparsableSaveIsSetAsideAndTheBackupRestored) {
  Json good = NewFile();
  good["playerMoney"] = 321;
  for (const auto& hostile : HostileTexts()) {
    SCOPED_TRACE(hostile.what);
    // Without this the file set aside by the previous text would still be there and the count of
    // one below would fail.
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(file);
    WriteBackup(good.dump());
    WriteSave(hostile.text);

    DatabaseController::DatabaseFileController(Environments::LOCAL);

    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 321);
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The set-aside copy must match byte for byte, so the player's original text is not lost to
    // the recovery.
    EXPECT_EQ(testsupport::ScratchFolder::Read(aside[0]), hostile.text);
  }
}

// Something other than a regular file in a data file's place.
struct StandIn {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
};

// Each entry creates its object at the given path, which must be free. The link points to the same
// path with ".gone" added, a name nothing here creates, so it exists as a link but leads nowhere.
const std::vector<StandIn>& StandIns() {
  static const std::vector<StandIn> standIns = {
      {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a link to nothing",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.string() + ".gone", p); }},
  };
  return standIns;
}

TEST_F(HostileSave, ASpecialFileInTheSavesPlaceIsSetAsideWithoutBlocking) {
  Json good = NewFile();
  good["playerMoney"] = 77;
  for (const bool withBackup : {true, false}) {
    for (const auto& standIn : StandIns()) {
      SCOPED_TRACE(std::string(standIn.what) + (withBackup ? ", with a backup" : ", without a backup"));
      for (const auto& file : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(file);
      errors.clear();
      if (withBackup) WriteBackup(good.dump());
      standIn.make(DatabaseController::filePath());

      DatabaseController::DatabaseFileController(Environments::LOCAL);

      EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), withBackup ? 77 : 0);
      // symlink_status looks at the entry itself and does not follow links, so a link left in
      // place would not pass as a regular file.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(DatabaseController::filePath())));
      const auto aside = SetAsideFiles();
      ASSERT_EQ(aside.size(), 1u);
      ASSERT_FALSE(errors.empty());
      // The last error has to name the set-aside file, so that someone reading the log can find
      // it.
      EXPECT_NE(errors.back().find(aside[0].string()), std::string::npos) << errors.back();
    }
  }
}

TEST_F(HostileSave, ASpecialFileInThePreferencesPlaceIsSetAsideAndANewDatabaseServes) {
  const auto path = folder / "preferences.sqlite3";
  for (const auto& standIn : StandIns()) {
    SCOPED_TRACE(standIn.what);
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(file);
    errors.clear();
    standIn.make(path);

    auto store = SqlitePreferenceStore::Open(path);

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("TotalMoney", 5));
    EXPECT_EQ(store->GetInt("TotalMoney"), 5);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      // The bool from starts_with adds 0 or 1, so this counts the matching names.
      setAside += entry.path().filename().string().starts_with("preferences.sqlite3.damaged-");
    }
    EXPECT_EQ(setAside, 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(path.string()), std::string::npos) << errors.back();
  }
}

}  // namespace
}  // namespace pizzeria
