/*
 * Checks the player preferences from the typed manager down to the SQLite file. The fixture opens
 * a store on a scratch file, hands its ownership to the manager and keeps a plain pointer to it,
 * so a test can write through one layer and look through the other. Reopening stands for a restart
 * and shows what really reached the disk. Some tests open a second SQLite connection to the same
 * file to inspect it, damage it or hold it locked. Log messages are collected so that recovery can
 * be checked by the paths it names.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"
#include "support/ScratchFolder.h"

namespace pizzeria {
namespace {

// Every test gets a database file of its own.
class PlayerPrefs : public ::testing::Test {
 protected:
  // The sink goes in before the store is opened, so messages logged during that first open are
  // collected too. Opening is left to Reopen because a fatal gtest assertion needs a function
  // returning void and cannot stand in a constructor.
  PlayerPrefs() {
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    Reopen();
  }
  // The store goes first, while messages can still be collected. The sink captures this fixture,
  // so the previous one must be back in place before the fixture's members are destroyed.
  ~PlayerPrefs() override {
    PlayerPrefsManager::UseStore(nullptr);
    engine::Log::SetSink(std::move(previousSink_));
  }
  // Closes the database and opens it again, as the next start of the game does.
  void Reopen() {
    // The old store is let go before the same file is opened again. From here until the new
    // assignment the store pointer must not be used.
    PlayerPrefsManager::UseStore(nullptr);
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_NE(opened, nullptr);
    // The address is taken before the move, which leaves opened empty. The manager owns the store
    // from then on, and this pointer is good only until the manager is given another one.
    store = opened.get();
    PlayerPrefsManager::UseStore(std::move(opened));
  }
  bool Flag(DataKey key) { return PlayerPrefsManager::GetData<bool>(DataType::Boolean, key); }
  int Counter(DataKey key) { return PlayerPrefsManager::GetData<int>(DataType::Int, key); }
  int Add(DataKey key, int value) {
    return PlayerPrefsManager::SaveIncrementalOrDecreaseableData<int>(IncrementalAndDecreaseableDataType::Int, key,
                                                                      value);
  }

  testsupport::ScratchFolder folder;
  // Initialised from folder, so it has to stay declared after it.
  std::filesystem::path file = folder / "preferences.sqlite3";
  SqlitePreferenceStore* store = nullptr;
  std::vector<std::string> log;

 private:
  engine::Log::Sink previousSink_;
};

// Saves through the manager by key and reads through the store by string, which pins the names in
// the database. One name differs from its key: UnlockedLikeABeeAchievement is stored as
// UnlockedALikeBeeAchievement. Changing a string here would mean values already stored under the
// old one are no longer found.
TEST_F(PlayerPrefs, EntriesAreStoredUnderTheirKeyStrings) {
  struct Entry {
    DataKey key;
    const char* stored;
  };
  const std::vector<Entry> entries = {
      {DataKey::TotalPizzaSell, "TotalPizzaSell"},
      {DataKey::TotalMoney, "TotalMoney"},
      {DataKey::FirstLoginDate, "FirstLoginDate"},
      {DataKey::PizzaChain, "PizzaChain"},
      {DataKey::UnlockedMillionaireAchievement, "UnlockedMillionaireAchievement"},
      {DataKey::UnlockedSell100Achievement, "UnlockedSell100Achievement"},
      {DataKey::UnlockedSell10000Achievement, "UnlockedSell10000Achievement"},
      {DataKey::UnlockedSell1000000Achievement, "UnlockedSell1000000Achievement"},
      {DataKey::UnlockedWelcomeAchievement, "UnlockedWelcomeAchievement"},
      {DataKey::UnlockedANiceDayAchievement, "UnlockedANiceDayAchievement"},
      {DataKey::CompletedPizzaChainAchievement, "CompletedPizzaChainAchievement"},
      {DataKey::UnlockedLikeABeeAchievement, "UnlockedALikeBeeAchievement"},
      {DataKey::UserAge, "UserAge"},
      {DataKey::UserAgeSent, "UserAgeSent"},
  };
  // Makes a key added to the manager fail this test until its stored name is listed above.
  EXPECT_EQ(PlayerPrefsManager::DataKeys().size(), entries.size());
  for (const auto& entry : entries) {
    PlayerPrefsManager::SaveData(entry.key, 7);
    EXPECT_EQ(store->GetInt(entry.stored), 7) << entry.stored;
  }
}

// Pins both directions: true is written as 1 and false as 0, while on reading only the integer 1
// counts as true.
TEST_F(PlayerPrefs, FlagsAreTheIntegerOneAndNothingElse) {
  EXPECT_FALSE(Flag(DataKey::UnlockedLikeABeeAchievement)) << "never stored";
  PlayerPrefsManager::SaveData(DataKey::UnlockedLikeABeeAchievement, true);
  EXPECT_EQ(store->GetInt("UnlockedALikeBeeAchievement"), 1);
  EXPECT_TRUE(Flag(DataKey::UnlockedLikeABeeAchievement));
  PlayerPrefsManager::SaveData(DataKey::UnlockedLikeABeeAchievement, false);
  EXPECT_EQ(store->GetInt("UnlockedALikeBeeAchievement"), 0);
  // Written directly to the store, since saving a bool through the manager gives just 0 or 1.
  for (int stored : {2, -1, 0}) {
    store->SetInt("UserAgeSent", stored);
    EXPECT_FALSE(Flag(DataKey::UserAgeSent)) << stored;
  }
  store->SetString("UserAgeSent", "1");
  EXPECT_FALSE(Flag(DataKey::UserAgeSent)) << "text is not an integer";
}

// Follows one counter: 0 + 250 = 250, then 250 - 50 = 200, then 200 + INT_MAX is held at INT_MAX.
// The returned value and the value read afterwards must agree.
TEST_F(PlayerPrefs, CountersStartAtZeroAndStopAtTheIntLimits) {
  EXPECT_EQ(Counter(DataKey::TotalMoney), 0);
  EXPECT_EQ(Add(DataKey::TotalMoney, 250), 250);
  EXPECT_EQ(Add(DataKey::TotalMoney, -50), 200);
  EXPECT_EQ(Add(DataKey::TotalMoney, INT_MAX), INT_MAX);
  EXPECT_EQ(Add(DataKey::TotalMoney, 1), INT_MAX) << "no wrap past the largest int";
  EXPECT_EQ(Counter(DataKey::TotalMoney), INT_MAX);
  // The lower limit in the same way: 0 + INT_MIN fits exactly, and taking one more away stays at
  // INT_MIN.
  EXPECT_EQ(Add(DataKey::TotalPizzaSell, INT_MIN), INT_MIN);
  EXPECT_EQ(Add(DataKey::TotalPizzaSell, -1), INT_MIN);

  // Only int and float counters exist; a mismatched request stores nothing.
  EXPECT_EQ(PlayerPrefsManager::SaveIncrementalOrDecreaseableData<float>(IncrementalAndDecreaseableDataType::Int,
                                                                         DataKey::UserAge, 2.5f),
            0.0f);
  // Asks the store itself, because the manager gives 0 both for an absent value and for a stored
  // zero.
  EXPECT_FALSE(store->GetInt("UserAge").has_value());
  EXPECT_EQ(PlayerPrefsManager::SaveIncrementalOrDecreaseableData<float>(IncrementalAndDecreaseableDataType::Float,
                                                                         DataKey::UserAge, 2.5f),
            2.5f);
}

// A value comes back only if the stored type, the requested DataType and the template type agree;
// otherwise the caller gets that type's empty value. 17.5 has an exact binary form, so comparing
// floats for equality is sound here.
TEST_F(PlayerPrefs, ValuesReadBackOnlyAsTheTypeTheyWereStoredAs) {
  PlayerPrefsManager::SaveData(DataKey::UserAge, 17.5f);
  PlayerPrefsManager::SaveData(DataKey::FirstLoginDate, 123);
  // Quotes, a semicolon and a comment mark would break an SQL statement pasted together from text,
  // so reading this back unchanged shows it was stored purely as data.
  PlayerPrefsManager::SaveData(DataKey::PizzaChain, "it's \"quoted\"; DROP TABLE preferences; --");
  EXPECT_EQ(PlayerPrefsManager::GetData<float>(DataType::Float, DataKey::UserAge), 17.5f);
  EXPECT_EQ(PlayerPrefsManager::GetData<int>(DataType::Int, DataKey::UserAge), 0) << "a float is not an int";
  EXPECT_EQ(PlayerPrefsManager::GetData<float>(DataType::Int, DataKey::FirstLoginDate), 0.0f) << "T must match";
  EXPECT_EQ(PlayerPrefsManager::GetData<int>(DataType::Int, DataKey::FirstLoginDate), 123);
  EXPECT_EQ(PlayerPrefsManager::GetData<std::string>(DataType::String, DataKey::PizzaChain),
            "it's \"quoted\"; DROP TABLE preferences; --");
  EXPECT_EQ(PlayerPrefsManager::GetData<std::string>(DataType::String, DataKey::TotalMoney), "");

  // The key held a string until now. Saving an object under it replaces the value together with
  // its type.
  PlayerPrefsManager::SaveData(DataKey::PizzaChain, std::vector<int>{3, 1, 4});
  EXPECT_EQ(PlayerPrefsManager::GetData<std::vector<int>>(DataType::Object, DataKey::PizzaChain),
            (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(PlayerPrefsManager::GetData<std::vector<int>>(DataType::Object, DataKey::UserAge), std::vector<int>{})
      << "an absent object";
}

TEST_F(PlayerPrefs, TheDatabaseKeepsItsValuesAcrossStartsInWalMode) {
  PlayerPrefsManager::SaveData(DataKey::UnlockedWelcomeAchievement, true);
  Add(DataKey::TotalMoney, 600);
  Reopen();
  EXPECT_TRUE(Flag(DataKey::UnlockedWelcomeAchievement));
  EXPECT_EQ(Counter(DataKey::TotalMoney), 600);

  // A connection of its own asks the file for its journal mode. WAL mode is recorded in the
  // database file, so the answer does not depend on the store's connection.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  // The text checked above belongs to the statement, so it is finalized only after the comparison.
  // It also has to go before the close, which sqlite3_close refuses while a statement is open.
  sqlite3_finalize(mode);
  sqlite3_close(raw);
}

TEST_F(PlayerPrefs, ADamagedDatabaseIsSetAsideAndReplaced) {
  PlayerPrefsManager::UseStore(nullptr);
  std::filesystem::remove(file);
  // 4096 letters x lack the header every SQLite database begins with, so the file cannot be taken
  // for one.
  folder.Write("preferences.sqlite3", std::string(4096, 'x'));
  // Opened directly and kept in a local variable, so the manager has no store during this test.
  auto reopened = SqlitePreferenceStore::Open(file);
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->SetInt("TotalMoney", 5));
  EXPECT_EQ(reopened->GetInt("TotalMoney"), 5);
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("preferences.sqlite3.damaged-")) {
      ++setAside;
      EXPECT_EQ(testsupport::ScratchFolder::Read(entry.path()), std::string(4096, 'x'));
    }
  }
  EXPECT_EQ(setAside, 1);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find(file.string()), std::string::npos);
}

// A database that opens but is damaged inside, or is another program's, is set aside
// whole and a new one is made, with an error naming both files.
TEST_F(PlayerPrefs, DamageFoundInsideAnOpenedDatabaseSetsItAside) {
  struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  // Runs SQL on a short-lived connection outside the store. The assertions leave only this lambda,
  // not the test that calls it.
  auto raw = [](const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  const Damage damages[] = {
      {"cut short by one byte",
       [](const std::filesystem::path& path) {
         // Leaves the last page one byte short: a file of 8192 bytes becomes 8191.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
       }},
      {"a malformed page",
       [](const std::filesystem::path& path) {
         // Opening for both reading and writing keeps the existing contents; writing alone would
         // truncate the file. The 600 bytes cover offsets 4104 to 4703, so the header at the start
         // stays whole and the damage lies deeper in.
         std::fstream stream(path, std::ios::in | std::ios::out | std::ios::binary);
         stream.seekp(4096 + 8);
         const std::string garbage(600, '\x5a');
         stream.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
       }},
      {"another program's table",
       [&](const std::filesystem::path& path) {
         // The old file must go first, or CREATE TABLE would fail on the table already there. The
         // new file is a sound database whose table has the expected name but other columns.
         std::filesystem::remove(path);
         raw(path, "CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences VALUES ('x', 'y')");
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    Add(DataKey::TotalMoney, 600);
    PlayerPrefsManager::UseStore(nullptr);
    // Leaving WAL mode moves the logged changes into the main file and removes the log. The damage
    // then hits the only copy of the data, and the size measured next is the full one.
    raw(file, "PRAGMA journal_mode=DELETE");
    const std::uintmax_t size = std::filesystem::file_size(file);
    // Ensures the garbage, which ends before offset 4704, falls inside the file instead of
    // extending it.
    ASSERT_GE(size, 8192u);
    damage.make(file);
    log.clear();
    Reopen();
    EXPECT_TRUE(store->SetInt("TotalMoney", 5));
    EXPECT_EQ(store->GetInt("TotalMoney"), 5);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      // A database can be set aside together with its -wal and -shm companions. Only the main file
      // is counted.
      if (name.starts_with("preferences.sqlite3.damaged-") && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(file.string()), std::string::npos);
    EXPECT_NE(log.back().find(aside[0].string()), std::string::npos);
    // The folder is not emptied between cases, so this file must go or the next case would count
    // two.
    for (const auto& path : aside) std::filesystem::remove(path);
  }
}

// Another program holding the database locked delays only the writer: values are
// read back at once, and they reach the disk once the lock is gone.
TEST_F(PlayerPrefs, ALockedDatabaseNeverHoldsUpTheGame) {
  // BEGIN EXCLUSIVE keeps other connections from writing until the COMMIT below.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Each addition needs the result of the one before. The total reaches 100 during the lock only
  // if pending values are read back from memory, since none of them can be on disk yet.
  for (int i = 1; i <= 100; ++i) Add(DataKey::TotalMoney, 1);
  EXPECT_EQ(Counter(DataKey::TotalMoney), 100);
  store->Flush();  // returns while the lock lasts
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The new store has only the file to read from, so the same total now proves that the pending
  // writes were carried out.
  Reopen();
  EXPECT_EQ(Counter(DataKey::TotalMoney), 100);
}

}  // namespace
}  // namespace pizzeria
