/*
 * Drives DatabaseController through its static calls and compares the results with the JSON that
 * lands on disk. Most tests first boot in the LOCAL environment to get a fresh save, then edit it
 * through the controller or write altered text past it, and boot or read again. Expected values
 * are spelled out by hand, so a change to the built-in record has to be repeated here. The
 * stamping tests also depend on LevelManager::Instance, which must be null unless a test builds a
 * shop scene itself. Two plain tests use no data folder and check date parsing and access to
 * fields by name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "SaveFileFixture.h"
#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/persistence/IsoDateTime.h"

namespace pizzeria {
namespace {

using Keys = std::vector<std::string>;

// Json is an ordered_json, so iteration follows the order in the text. Comparing the result with a
// Keys list therefore checks the names, their order and that nothing extra is present.
Keys KeysOf(const Json& object) {
  Keys keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Counts from 1 and includes the last number: Tables(3) gives table-1, table-2, table-3.
Keys Tables(int count) {
  Keys keys;
  for (int i = 1; i <= count; ++i) keys.push_back("table-" + std::to_string(i));
  return keys;
}

// Joins the parts in the order given, without removing duplicates, since the order is part of what
// the callers compare.
Keys Concat(std::initializer_list<Keys> parts) {
  Keys all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SaveFile : public SaveFileFixture {};

TEST_F(SaveFile, FirstBootWritesTheNewFileCompactlyInFieldOrder) {
  const Json file = NewFile();
  // The parsed file dumped without an indent must equal the raw text, so a single stray space or
  // line break on disk fails here.
  EXPECT_EQ(SaveText(), file.dump()) << "compact: no indentation, no spaces";
  EXPECT_EQ(KeysOf(file),
            (Keys{"isFirstLogin", "dataVersion", "playerMoney", "playerLevel", "pushToken", "activeScene",
                  "musicActive", "soundEffectActive", "hapticEffectActive", "levels", "bonusFirstUseControl"}));
  EXPECT_EQ(file["isFirstLogin"], false);
  EXPECT_EQ(file["dataVersion"], 20);
  EXPECT_EQ(file["playerMoney"], 0);
  EXPECT_EQ(file["playerLevel"], 1);
  // The key has to be present with a null value; the key list above already fails if it is left
  // out.
  EXPECT_TRUE(file["pushToken"].is_null());
  EXPECT_EQ(file["activeScene"], "level-1");
  EXPECT_EQ(file["musicActive"], true);
  EXPECT_EQ(file["soundEffectActive"], true);
  EXPECT_EQ(file["hapticEffectActive"], true);
  EXPECT_EQ(file["bonusFirstUseControl"], Json::parse(R"({"jetpackBonus":false,"capacityBonus":false})"));
  EXPECT_EQ(KeysOf(file["levels"]), (Keys{"level-1", "level-2", "level-3", "level-4"}));
}

TEST_F(SaveFile, NewFileHoldsTheFourShopsWithEverythingAtLevelZero) {
  // Copies the member out of the temporary that NewFile returns, so it outlives that statement.
  const Json levels = NewFile()["levels"];
  // 22 pads: six before the tables, thirteen tables and three after them. The second shop reuses
  // the list and adds drinkStation at the end, which makes 23.
  const Keys firstShop =
      Concat({{"mainDoor", "cashRegister", "takeAwayCashRegister", "takeAwayPackingTable", "own-1", "own-2"},
              Tables(13),
              {"statue", "staffUpgrade", "playerUpgrade"}});
  struct Shop {
    const char* key;
    const char* name;
    bool unlocked;
    int gift;
    Keys pads;
  };
  // Each gift is three times the one before: 180, 540, 1620, 4860. The third and fourth shops have
  // eight pads before the tables, ten tables and four after, so 22 again.
  const std::vector<Shop> shops = {
      {"level-1", "TOMATO'S PIZZA", true, 180, firstShop},
      {"level-2", "PIZZA HOT", false, 540, Concat({firstShop, {"drinkStation"}})},
      {"level-3", "BIG CHEDDARS", false, 1620,
       Concat({{"mainDoor", "coneDesk", "iceCreamCashRegister", "cashRegister", "takeAwayCashRegister",
                "takeAwayPackingTable", "own-1", "own-2"},
               Tables(10),
               {"statue", "staffUpgrade", "playerUpgrade", "drinkStation"}})},
      {"level-4", "BABY JOHN'S", false, 4860,
       Concat({{"mainDoor", "souffleDesk", "souffleCashRegister", "cashRegister", "takeAwayCashRegister",
                "takeAwayPackingTable", "own-1", "own-2"},
               Tables(10),
               {"statue", "staffUpgrade", "playerUpgrade", "drinkStation"}})},
  };
  // Equality of ordered_json objects also compares the order of keys, so level has to come before
  // paidCost in each entry.
  const Json zero = Json::parse(R"({"level":0,"paidCost":0})");
  for (const Shop& expected : shops) {
    SCOPED_TRACE(expected.key);
    // The const lookup cannot add a missing shop, and nlohmann requires the key to exist for it. A
    // shop key that is renamed must be changed in the table above as well.
    const Json& shop = levels[expected.key];
    EXPECT_EQ(KeysOf(shop), (Keys{"shopName", "unlocked", "levelProgress", "PhaseProgress", "GiftMoney",
                                  "UpgradableObjects", "staffFeatures", "playerFeatures", "UpdatedDate"}));
    EXPECT_EQ(shop["shopName"], expected.name);
    EXPECT_EQ(shop["unlocked"], expected.unlocked);
    EXPECT_EQ(shop["GiftMoney"], expected.gift);
    EXPECT_EQ(shop["levelProgress"], 0);
    EXPECT_EQ(shop["PhaseProgress"], 0);
    // Pins the whole pad list, which also keeps the loop over the entries below from passing on an
    // empty group.
    EXPECT_EQ(KeysOf(shop["UpgradableObjects"]), expected.pads);
    EXPECT_EQ(KeysOf(shop["staffFeatures"]), (Keys{"hiring", "speed", "capacity"}));
    EXPECT_EQ(KeysOf(shop["playerFeatures"]), (Keys{"speed", "capacity", "profitUp"}));
    for (const char* group : {"UpgradableObjects", "staffFeatures", "playerFeatures"}) {
      for (const auto& entry : shop[group]) EXPECT_EQ(entry, zero) << group;
    }
    // The date has no fixed value to compare with, so only its readability is checked.
    EXPECT_TRUE(IsoDateTime::Parse(shop["UpdatedDate"].get<std::string>()).has_value());
  }
}

TEST_F(SaveFile, BootLeavesAFileOfTheCurrentVersionAsItIs) {
  NewFile();
  // Moves the save away from the defaults, so a boot that wrote a new file over it would show up
  // as lost coins.
  DatabaseController::SetDataInLocal("playerMoney", 75);
  const std::string before = SaveText();
  // The backup is compared too, because a boot that rewrote the same text could leave the save
  // identical and still replace the backup.
  const std::string backupBefore = BackupText();
  DatabaseController::DatabaseFileController(Environments::LOCAL);
  EXPECT_EQ(SaveText(), before);
  EXPECT_EQ(BackupText(), backupBefore);
  // Another environment never touches the file.
  WriteSave(std::string("{}"));
  // The bare object lacks the levels and every other field, so any attempt to complete it would
  // change the text.
  DatabaseController::DatabaseFileController(Environments::API);
  EXPECT_EQ(SaveText(), "{}");
}

TEST_F(SaveFile, OlderVersionKeepsItsProgressAndGainsTheMissingShops) {
  Json old = NewFile();
  // One below the current 20, which is what sends the boot into the merge.
  old["dataVersion"] = 19;
  old["playerMoney"] = 1234;
  // Stays a valid reference through the erases below, because ordered_json keeps members in a
  // vector and only entries behind level-1 are removed. Adding a shop to old while it is in use
  // could move the storage and leave it dangling.
  Json& first = old["levels"]["level-1"];
  first["levelProgress"] = 3;
  first["UpgradableObjects"]["mainDoor"] = Json::parse(R"({"level":2,"paidCost":40})");
  first["UpgradableObjects"].erase("statue");  // a pad the built-in shop has and the file lacks
  // The name is wrong while the unlock is real progress. The merge has to restore the built-in
  // name and keep the flag, so the two are checked separately further down.
  old["levels"]["level-2"]["shopName"] = "PIZZA NOT";
  old["levels"]["level-2"]["unlocked"] = true;
  old["levels"].erase("level-3");
  old["levels"].erase("level-4");
  WriteSave(old);

  DatabaseController::DatabaseFileController(Environments::LOCAL);
  const Json merged = SaveJson();
  EXPECT_EQ(merged["dataVersion"], 19) << "the merge does not raise the version";
  EXPECT_EQ(merged["playerMoney"], 1234);
  // Compares the whole shop, so the raised mainDoor, the levelProgress of 3 and the absent statue
  // must all survive together.
  EXPECT_EQ(merged["levels"]["level-1"], first) << "an existing shop is not touched";
  EXPECT_FALSE(merged["levels"]["level-1"]["UpgradableObjects"].contains("statue"));
  EXPECT_EQ(merged["levels"]["level-2"]["shopName"], "PIZZA HOT");
  EXPECT_EQ(merged["levels"]["level-2"]["unlocked"], true);
  // The two erased shops come back behind the saved ones, which restores the usual order here.
  EXPECT_EQ(KeysOf(merged["levels"]), (Keys{"level-1", "level-2", "level-3", "level-4"}));
  EXPECT_EQ(merged["levels"]["level-4"]["shopName"], "BABY JOHN'S");
  // A shop added by the merge arrives complete: 8 pads before the tables, 10 tables and 4 after
  // make 22.
  EXPECT_EQ(merged["levels"]["level-4"]["UpgradableObjects"].size(), 22u);
  // Both sides are compared as parsed JSON, including the version 19 and the missing shops, so the
  // backup must predate the merge and not follow it.
  EXPECT_EQ(Json::parse(BackupText()), old) << "the file before the merge is the backup";

  // Every boot merges again until something writes 20; nothing changes then.
  const std::string once = SaveText();
  DatabaseController::DatabaseFileController(Environments::LOCAL);
  EXPECT_EQ(SaveText(), once);
}

// Files that parse but are incomplete, foreign or absurd: the boot completes or holds
// what it must and keeps everything else.
struct BootRepairCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  // Edits the fresh file in memory before it is written, so it sees the 900 coins and the mainDoor
  // at level 1.
  std::function<void(Json&)> change;
  // Receives the file as it was written and the file as the boot left it.
  std::function<void(const Json& before, const Json& after)> expect;
  // Whether the boot must leave a file marked ".newer-version-" in the data folder.
  bool copyKept;
};

// Adds the parameter to the save fixture, so every case gets a data folder of its own and cannot
// see another case's copies.
class BootRepair : public SaveFileFixture, public ::testing::WithParamInterface<BootRepairCase> {};

TEST_P(BootRepair, CompletesOrHoldsWhatItMustAndKeepsTheRest) {
  Json file = NewFile();
  // The coins and the door level are progress that a reset to defaults would lose. They are set
  // before the case's own change, so a case can override them, as the negative one does.
  file["playerMoney"] = 900;
  file["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"] = 1;
  GetParam().change(file);
  WriteSave(file);
  DatabaseController::DatabaseFileController(Environments::LOCAL);
  const Json after = SaveJson();
  GetParam().expect(file, after);
  EXPECT_TRUE(SetAsideFiles().empty()) << "nothing here is damage";
  bool copied = false;
  // Scans the folder because the copy's full name is not fixed; only the mark in it is known.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().find(".newer-version-") == std::string::npos) continue;
    copied = true;
    EXPECT_EQ(Json::parse(testsupport::ScratchFolder::Read(entry.path())), file) << "the copy is the original";
  }
  // Checked for every case, so an unwanted copy fails just as a missing one does.
  EXPECT_EQ(copied, GetParam().copyKept);
  // A second boot changes nothing more.
  const std::string once = SaveText();
  // After the newer-version case the save already says 20, so this boot starts from a file of the
  // current version.
  DatabaseController::DatabaseFileController(Environments::LOCAL);
  EXPECT_EQ(SaveText(), once);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BootRepair,
    ::testing::Values(
        BootRepairCase{"ACurrentFileWithoutTheFirstShopGetsItBack", [](Json& f) { f["levels"].erase("level-1"); },
                       [](const Json&, const Json& after) {
                         // The restored shop is not put back in front, although a new file lists
                         // it first.
                         EXPECT_EQ(after["levels"].begin().key(), "level-2") << "the saved shops keep their order";
                         // Guards the const lookup in the next check, which needs the key to
                         // exist. A failed ASSERT leaves only this lambda; the rest of the test
                         // body still runs.
                         ASSERT_TRUE(after["levels"].contains("level-1"));
                         EXPECT_EQ(after["levels"]["level-1"]["shopName"], "TOMATO'S PIZZA");
                         EXPECT_EQ(after["playerMoney"], 900);
                       },
                       false},
        BootRepairCase{"NegativeCoinsAndLevelsAreHeldAtZero",
                       [](Json& f) {
                         // The negative values sit at different depths: the coins at the top,
                         // level and paidCost inside pads, and levelProgress in another shop.
                         // Holding only the top-level number would therefore fail.
                         f["playerMoney"] = -50;
                         f["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"] = -3;
                         f["levels"]["level-1"]["UpgradableObjects"]["statue"]["paidCost"] = -7;
                         f["levels"]["level-2"]["levelProgress"] = -1;
                       },
                       [](const Json&, const Json& after) {
                         EXPECT_EQ(after["playerMoney"], 0);
                         EXPECT_EQ(after["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"], 0);
                         EXPECT_EQ(after["levels"]["level-1"]["UpgradableObjects"]["statue"]["paidCost"], 0);
                         EXPECT_EQ(after["levels"]["level-2"]["levelProgress"], 0);
                       },
                       false},
        BootRepairCase{"ANewerGamesFileIsKeptAsACopy",
                       [](Json& f) {
                         // One above the current 20 is enough to count as newer.
                         f["dataVersion"] = 21;
                         // A key this game has no field for; the comparison with the whole
                         // original proves that it survives in the copy.
                         f["aKeyOfTheNewerGame"] = "kept in the copy";
                       },
                       [](const Json&, const Json& after) {
                         EXPECT_EQ(after["dataVersion"], 20) << "this game's file from now on";
                         EXPECT_EQ(after["playerMoney"], 900) << "what this game knows is played on";
                         EXPECT_EQ(after["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"], 1);
                       },
                       true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveFile, KeysAreReadAndWrittenByExactFieldNameAndType) {
  NewFile();
  EXPECT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 500));
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 500);
  EXPECT_TRUE(DatabaseController::SetDataInLocal("activeScene", "level-3"));
  EXPECT_EQ(DatabaseController::GetDataFromLocal<std::string>("activeScene"), "level-3");
  // The field is an optional string, so the value is passed as exactly that type and read back as
  // the same type.
  EXPECT_TRUE(DatabaseController::SetDataInLocal("pushToken", std::optional<std::string>("abc")));
  EXPECT_EQ(DatabaseController::GetDataFromLocal<std::optional<std::string>>("pushToken"), "abc");
  const std::string before = SaveText();

  struct Refused {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. It lets calls with
    // different value types share one table.
    bool (*write)();
  };
  // The values 0, true and "5" look convertible, and the first two would convert silently in C++.
  // The refusal therefore shows that the type is compared and no conversion is tried.
  const std::vector<Refused> refused = {
      {"unknown key", [] { return DatabaseController::SetDataInLocal("noSuchKey", 5); }},
      {"case differs", [] { return DatabaseController::SetDataInLocal("PlayerMoney", 5); }},
      {"int into a bool", [] { return DatabaseController::SetDataInLocal("musicActive", 0); }},
      {"bool into an int", [] { return DatabaseController::SetDataInLocal("playerMoney", true); }},
      {"text into an int", [] { return DatabaseController::SetDataInLocal("playerMoney", "5"); }},
  };
  for (const auto& write : refused) {
    EXPECT_FALSE(write.write()) << write.what;
    EXPECT_EQ(SaveText(), before) << write.what << " must leave the file unchanged";
  }
  // An int read has no separate failure result: an unknown key gives 0, just as a stored zero
  // would.
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("noSuchKey"), 0);
  // The field holds 500 at this point, which would convert to true; false shows that the default
  // of the requested type is returned instead.
  EXPECT_EQ(DatabaseController::GetDataFromLocal<bool>("playerMoney"), false) << "a field of another type";
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>(std::nullopt), 0);
  EXPECT_EQ(DatabaseController::GetDataFromLocal<GameData>("playerMoney").playerMoney, 500)
      << "the whole record, whatever the key";
}

// A reader that keeps its copy (the bot looks four times a second) gets a new one
// whenever a read would give something else: after a write, after the file was
// replaced behind the game's back, and once the file is gone.
TEST_F(SaveFile, AKeptCopyIsRefreshedExactlyWhenAReadWouldDiffer) {
  NewFile();
  GameData copy;
  // Belongs to the copy and is passed by reference with it; starting at zero makes the first
  // refresh copy even though nothing has been written since the boot.
  std::uint64_t version = 0;
  EXPECT_TRUE(DatabaseController::RefreshGameData(copy, version)) << "the first refresh copies";
  EXPECT_EQ(copy, DatabaseController::GetDataFromLocal<GameData>(std::nullopt));
  EXPECT_FALSE(DatabaseController::RefreshGameData(copy, version)) << "nothing changed";

  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 321));
  EXPECT_TRUE(DatabaseController::RefreshGameData(copy, version));
  EXPECT_EQ(copy.playerMoney, 321);
  // The refresh before this one has to bring version up to date as well as the copy, or this call
  // would copy again.
  EXPECT_FALSE(DatabaseController::RefreshGameData(copy, version));

  Json changed = SaveJson();
  changed["playerMoney"] = 77;
  // Goes straight to the disk, past SetDataInLocal, and is indented, so the length differs from
  // the compact text as well as the value.
  WriteSave(changed.dump(2));
  EXPECT_TRUE(DatabaseController::RefreshGameData(copy, version)) << "the file was replaced";
  EXPECT_EQ(copy.playerMoney, 77);

  std::filesystem::remove(DatabaseController::filePath());
  DatabaseController::SetDataFolder(folder.path());  // forgets what it held
  // The return value is left unchecked here; what counts is that the old 77 coins do not linger in
  // the copy.
  DatabaseController::RefreshGameData(copy, version);
  EXPECT_EQ(copy, GameData{}) << "no file, no state";
}

// NewFile is not called, so the data folder is empty throughout.
TEST_F(SaveFile, MissingFileReadsDefaultsAndIsNeverCreatedByAWrite) {
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 0);
  // Without a file the answer is false, while a file that merely lacks the key gives the record's
  // default, true, as the next test shows.
  EXPECT_EQ(DatabaseController::GetDataFromLocal<bool>("musicActive"), false) << "the default of the type";
  EXPECT_FALSE(DatabaseController::SetDataInLocal("playerMoney", 5));
  EXPECT_FALSE(std::filesystem::exists(DatabaseController::filePath()));
}

TEST_F(SaveFile, MissingKeysTakeTheRecordDefaultsAndUnknownKeysAreIgnored) {
  // The text holds an unknown key at the top (someday) and another inside a pad (extra), so
  // ignoring them is tested at both depths.
  WriteSave(std::string(
      R"({"dataVersion":20,"playerMoney":7,"someday":{"x":1},)"
      R"("levels":{"level-1":{"shopName":"A","UpgradableObjects":{"mainDoor":{"level":1,"extra":true}}}}})"));
  const GameData data = DatabaseController::GetDataFromLocal<GameData>(std::nullopt);
  EXPECT_EQ(data.playerMoney, 7);
  EXPECT_TRUE(data.hapticEffectActive);
  EXPECT_TRUE(data.musicActive);
  EXPECT_TRUE(data.soundEffectActive);
  EXPECT_EQ(data.activeScene, "level-1");
  EXPECT_FALSE(data.pushToken.has_value());
  EXPECT_EQ(data.bonusFirstUseControl, BonusFirstUseControl{});
  const LevelModel& shop = *data.levels.Get("level-1");
  EXPECT_EQ(shop.UpgradableObjects.Get("mainDoor")->level, 1);
  EXPECT_EQ(shop.UpgradableObjects.Get("mainDoor")->paidCost, 0);
  EXPECT_FALSE(shop.UpdatedDate.has_value());
  // Reading a single field takes the same default as reading the whole record, so both paths agree
  // on a missing key.
  EXPECT_TRUE(DatabaseController::GetDataFromLocal<bool>("hapticEffectActive"));
}

TEST_F(SaveFile, DateTimesRoundTripAsLocalTimeWithTheOffset) {
  NewFile();
  auto levels = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  // 123456700 nanoseconds is exactly 1234567 steps of 100, so seven fraction digits hold it
  // without loss and the final comparison can be exact.
  const auto when = std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1)) +
                    std::chrono::hours(13) + std::chrono::minutes(2) + std::chrono::nanoseconds(123456700);
  levels.Get("level-2")->UpdatedDate = when;
  levels.Get("level-3")->UpdatedDate.reset();
  // No level manager exists here, so the write stamps nothing and both edited dates reach the file
  // as they were set.
  ASSERT_TRUE(DatabaseController::SetDataInLocal("levels", levels));
  const Json saved = SaveJson()["levels"];
  const std::string text = saved["level-2"]["UpdatedDate"];
  EXPECT_EQ(text, IsoDateTime::Format(when));
  // Only the length is compared, because the digits and the offset depend on the machine's time
  // zone. The form has 33 characters: 27 up to the last fraction digit and 6 for the offset.
  EXPECT_EQ(text.size(), std::string("2024-05-01T13:02:00.1234567+00:00").size()) << text;
  EXPECT_TRUE(saved["level-3"]["UpdatedDate"].is_null());
  const auto back = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  EXPECT_EQ(back.Get("level-2")->UpdatedDate, when);
}

TEST(IsoDateTimeText, ReadsTheFormsOfIso8601ThatFilesHold) {
  using std::chrono::system_clock;
  const auto noon =
      system_clock::time_point(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1)) + std::chrono::hours(12);
  struct Case {
    const char* text;
    std::optional<system_clock::time_point> expected;
  };
  // The offset is subtracted: 14:00 at +02:00 and 07:30 at -0430 both give 12:00 UTC. Fraction
  // digits past the ninth are cut, so twelve digits end as 123456789 nanoseconds. From 29 February
  // to 1 May 2024 is 1 + 31 + 30 = 62 days.
  const std::vector<Case> cases = {
      {"2024-05-01T12:00:00Z", noon},
      {"2024-05-01T14:00:00+02:00", noon},
      {"2024-05-01T07:30:00-0430", noon},
      {"2024-05-01T12:00:00.5+00:00", noon + std::chrono::milliseconds(500)},
      {"2024-05-01T12:00:00.1234567+00:00", noon + std::chrono::nanoseconds(123456700)},
      {"2024-05-01", std::nullopt},
      {"2024-13-01T12:00:00Z", std::nullopt},
      {"2024-02-30T12:00:00Z", std::nullopt},
      {"2024-05-01T12:00:00.Z", std::nullopt},
      {"2024-05-01T12:00:00+02:00 ", std::nullopt},
      {"2024-02-29T12:00:00Z", noon - std::chrono::days(62)},  // a leap day
      {"2023-02-29T12:00:00Z", std::nullopt},
      {"2024-05-01T12:60:00Z", std::nullopt},
      {"2024-05-01T12:00:00+24:00", std::nullopt},
      {"2024-05-01T12:00:00.123456789123+00:00", noon + std::chrono::nanoseconds(123456789)},
      {"yesterday", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IsoDateTime::Parse(c.text), c.expected) << c.text;
  // Without an offset the text is local time.
  const auto local = system_clock::now();
  // The first 27 characters end with the seventh fraction digit, which cuts off just the offset.
  const auto roundTrip = IsoDateTime::Parse(IsoDateTime::Format(local).substr(0, 27));
  ASSERT_TRUE(roundTrip.has_value());
  // The clock may tick finer than the 100 nanoseconds the text can hold, so both sides are floored
  // to microseconds before they are compared.
  EXPECT_EQ(std::chrono::floor<std::chrono::microseconds>(*roundTrip),
            std::chrono::floor<std::chrono::microseconds>(local));
}

// A live level manager is what "a level is being played" means.
class SavingLevels : public SaveFileFixture {
 protected:
  // The base constructor has already pointed the controller at this test's folder, so each test
  // starts with a saved file.
  SavingLevels() { NewFile(); }

  // Changes a copy; nothing is saved until a test passes it to SetDataInLocal.
  static LevelDictionary LevelsDatedLongAgo() {
    auto levels = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
    for (auto& [key, shop] : levels) shop.UpdatedDate = LongAgo();
    return levels;
  }
  // Years before any run of the test, so a date that was stamped on saving cannot be mistaken for
  // it.
  static std::chrono::system_clock::time_point LongAgo() {
    return std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2020) / 1 / 1));
  }
  // Reads through the controller, so it shows what was saved and not the dictionary the test
  // passed in. The shop must exist, since the result of Get is used directly.
  static std::optional<std::chrono::system_clock::time_point> SavedDate(const char* shop) {
    return DatabaseController::GetDataFromLocal<LevelDictionary>("levels").Get(shop)->UpdatedDate;
  }
};

TEST_F(SavingLevels, OutsideAShopNothingIsStamped) {
  // A manager left alive by another test would cause stamping, so the precondition is asserted
  // first.
  ASSERT_EQ(LevelManager::Instance, nullptr);
  ASSERT_TRUE(DatabaseController::SetDataInLocal("levels", LevelsDatedLongAgo()));
  for (const char* shop : {"level-1", "level-2", "level-3", "level-4"}) EXPECT_EQ(SavedDate(shop), LongAgo()) << shop;
}

TEST_F(SavingLevels, WhileAShopIsPlayedOnlyItsRecordIsStampedWithNow) {
  {
    // Lives in the inner block, so the scene and its manager are destroyed before the checks that
    // follow it.
    engine::Engine engine;
    engine::GameObject& hub = engine.CreateScene("level-2").CreateGameObject("LevelManager");
    // Keeping the object inactive while the component is added and its level set means the manager
    // already stands for Level2 when it is activated.
    hub.SetActive(false);
    hub.AddComponent<LevelManager>().level = LevelOptions::Level2;
    hub.SetActive(true);
    ASSERT_NE(LevelManager::Instance, nullptr);

    const auto before = std::chrono::system_clock::now();
    ASSERT_TRUE(DatabaseController::SetDataInLocal("levels", LevelsDatedLongAgo()));
    const auto after = std::chrono::system_clock::now();
    const auto stamped = SavedDate("level-2");
    ASSERT_TRUE(stamped.has_value());
    // The saved stamp keeps only 100 nanosecond steps and can fall just below the time taken
    // before: a fraction of 123456789 would be saved as 123456700. Flooring the lower bound allows
    // for this; the upper bound needs no slack, as cutting only moves a time back.
    EXPECT_GE(*stamped, std::chrono::floor<std::chrono::microseconds>(before));
    EXPECT_LE(*stamped, after);
    for (const char* shop : {"level-1", "level-3", "level-4"}) EXPECT_EQ(SavedDate(shop), LongAgo()) << shop;
  }
  // The shop's scene is gone: the level map saves without stamping.
  EXPECT_EQ(LevelManager::Instance, nullptr);
  // Overwrites the stamp from the block above, so finding the old date afterwards shows that this
  // save added none.
  ASSERT_TRUE(DatabaseController::SetDataInLocal("levels", LevelsDatedLongAgo()));
  EXPECT_EQ(SavedDate("level-2"), LongAgo());
}

TEST(RecordFields, AreReachedByNameWithTheirOwnType) {
  BonusFirstUseControl bonuses;
  const auto set = DatabaseController::SetValue<bool>(bonuses, "capacityBonus", true);
  EXPECT_TRUE(set.success);
  EXPECT_TRUE(set.response);
  EXPECT_TRUE(bonuses.capacityBonus);
  // Setting one flag must leave its neighbour alone, which would fail if the name led to the wrong
  // field.
  EXPECT_FALSE(bonuses.jetpackBonus);
  EXPECT_TRUE(DatabaseController::GetValue<bool>(bonuses, "capacityBonus").response);

  const auto unknown = DatabaseController::GetValue<bool>(bonuses, "doubleBonus");
  EXPECT_FALSE(unknown.success);
  // The offered value 1 would convert to true; the response is the int default 0 instead, and the
  // field keeps its value.
  const auto wrongType = DatabaseController::SetValue<int>(bonuses, "jetpackBonus", 1);
  EXPECT_FALSE(wrongType.success);
  EXPECT_EQ(wrongType.response, 0);
  EXPECT_FALSE(bonuses.jetpackBonus) << "a refused value is not stored";
}

}  // namespace
}  // namespace pizzeria
