/*
 * Checks what happens to the player's progress when the save file is damaged, partly unreadable or
 * caught in the middle of a write. Most tests lay out a save and a backup by hand, boot the
 * database controller and then compare the save, the backup, the files put aside and the log. An
 * unreadable file is replaced as a whole from the backup or by a new one, while a single bad value
 * is mended in place. Throughout, the damaged original survives under another name and never
 * becomes the backup. The cases within a test share one folder and one log, so both are cleared
 * where exact counts matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFileFixture.h"

namespace pizzeria {
namespace {

class Recovery : public SaveFileFixture {
 protected:
  // A good file with some progress, and its text.
  std::string GoodFile(int coins) {
    // Starts from a complete new file and changes only the coins, so the text holds the other keys
    // a boot expects.
    Json file = NewFile();
    file["playerMoney"] = coins;
    return file.dump();
  }
  // True if one single error names all the given files. Two errors that name one file each do not
  // count, because the reader of the log must be able to connect the damaged file with its copy.
  bool LoggedErrorNaming(const std::vector<std::filesystem::path>& files) const {
    for (const auto& error : errors) {
      bool all = true;
      for (const auto& file : files) all = all && error.find(file.string()) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
};

TEST_F(Recovery, DamagedFileIsSetAsideAndTheBackupRestored) {
  const std::string backup = GoodFile(900);
  WriteBackup(backup);
  WriteSave(std::string("{\"dataVersion\":20,\"playerMoney\":"));  // cut off mid-write

  DatabaseController::DatabaseFileController(Environments::LOCAL);

  // Compared as text, not as parsed JSON: the restored save is the backup byte for byte.
  EXPECT_EQ(SaveText(), backup);
  EXPECT_EQ(BackupText(), backup) << "the backup stays where it was";
  const auto aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testsupport::ScratchFolder::Read(aside[0]), "{\"dataVersion\":20,\"playerMoney\":");
  EXPECT_TRUE(LoggedErrorNaming({DatabaseController::filePath(), aside[0], DatabaseController::backupPath()}))
      << (errors.empty() ? "no error" : errors.back());
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 900);
}

// With nothing usable to restore, the boot must still end with a working save. A damaged backup
// counts as none, yet stays on disk unchanged, as does the damaged save under its new name.
TEST_F(Recovery, WithoutAUsableBackupANewFileIsMadeAndNothingIsDeleted) {
  struct Case {
    const char* what;
    std::optional<std::string> backup;
  };
  const std::vector<Case> cases = {{"no backup", std::nullopt}, {"damaged backup", std::string("[1, 2")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left, since each case expects exactly one file set aside.
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(file);
    errors.clear();
    if (c.backup) WriteBackup(*c.backup);
    WriteSave(std::string("not a save file"));

    DatabaseController::DatabaseFileController(Environments::LOCAL);

    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("dataVersion"), 20) << "a new file";
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testsupport::ScratchFolder::Read(aside[0]), "not a save file");
    if (c.backup) {
      EXPECT_EQ(BackupText(), *c.backup) << "a damaged backup is left alone";
    }
    EXPECT_TRUE(LoggedErrorNaming({DatabaseController::filePath(), aside[0]}));
  }
}

// One value of a known key that cannot be read (a wrong type, a fraction, a number
// past 32 bits, a date that does not parse, a record that is not one) takes its
// default at the boot; the rest of the file is kept, the original is copied aside and
// a warning names the file and the value. While the game runs such a file changed by
// another program is refused (never written over) until the next boot mends it.
TEST_F(Recovery, ABadValueOfAKnownKeyTakesItsDefaultAndTheRestOfTheFileIsKept) {
  const std::string backup = GoodFile(42);
  // The undamaged file in parsed form, from which the cases take the shop records they expect to
  // be put back.
  const Json built = Json::parse(backup);
  struct Case {
    const char* what;
    const char* pointer;
    // Applied to a fresh copy of the good file, so the cases do not build on each other.
    std::function<void(Json&)> spoil;
    std::function<void(Json&)> mend;  // what the boot makes of the spoiled file
  };
  // The default depends on the place: coins and levels fall to 0, the music switch to true and the
  // date to null. A pad that is no record is dropped, while a shop or the whole list of shops
  // comes from the built-in table. 3000000000 is a valid JSON integer but exceeds 2147483647, the
  // largest 32-bit one.
  const std::vector<Case> cases = {
      {"text for coins", "/playerMoney", [](Json& f) { f["playerMoney"] = "lots"; },
       [](Json& f) { f["playerMoney"] = 0; }},
      {"coins past 32 bits", "/playerMoney", [](Json& f) { f["playerMoney"] = 3000000000LL; },
       [](Json& f) { f["playerMoney"] = 0; }},
      {"a fraction for a level", "/levels/level-1/UpgradableObjects/mainDoor/level",
       [](Json& f) { f["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"] = 1.5; },
       [](Json& f) { f["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"] = 0; }},
      {"an object for a level", "/levels/level-1/UpgradableObjects/mainDoor/level",
       [](Json& f) { f["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"] = Json::object(); },
       [](Json& f) { f["levels"]["level-1"]["UpgradableObjects"]["mainDoor"]["level"] = 0; }},
      {"a string for a switch", "/musicActive", [](Json& f) { f["musicActive"] = "yes"; },
       [](Json& f) { f["musicActive"] = true; }},
      {"a date that is no date", "/levels/level-1/UpdatedDate",
       [](Json& f) { f["levels"]["level-1"]["UpdatedDate"] = "last tuesday"; },
       [](Json& f) { f["levels"]["level-1"]["UpdatedDate"] = nullptr; }},
      {"a pad that is not a record", "/levels/level-2/UpgradableObjects/own-1",
       [](Json& f) { f["levels"]["level-2"]["UpgradableObjects"]["own-1"] = nullptr; },
       [](Json& f) { f["levels"]["level-2"]["UpgradableObjects"].erase("own-1"); }},
      {"a shop that is not a record", "/levels/level-3", [](Json& f) { f["levels"]["level-3"] = 7; },
       [&built](Json& f) {
         // Erasing first makes the key a new one, so the record is added behind the other shops
         // instead of keeping its old place.
         f["levels"].erase("level-3");
         f["levels"]["level-3"] = built["levels"]["level-3"];  // from the built-in table, last
       }},
      {"a list for the shops", "/levels", [](Json& f) { f["levels"] = Json::array(); },
       [&built](Json& f) { f["levels"] = built["levels"]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(file);
    errors.clear();
    warnings.clear();
    Json spoiled = Json::parse(backup);
    c.spoil(spoiled);
    WriteBackup(backup);
    WriteSave(spoiled);

    // Comes before the boot on purpose, as it covers a file that another program changes during
    // play. The read gives an empty GameData and the write is refused, after which the file must
    // be as it was.
    EXPECT_EQ(DatabaseController::GetDataFromLocal<GameData>(std::nullopt), GameData{})
        << "while the game runs the file is refused";
    EXPECT_FALSE(DatabaseController::SetDataInLocal("playerMoney", 1)) << "and is never written over";
    EXPECT_EQ(Json::parse(SaveText()), spoiled);
    // Drops the errors of the refusal above, so that the check for no errors below speaks of the
    // boot alone. The warnings are kept, so the single one expected later covers both stages.
    errors.clear();

    DatabaseController::DatabaseFileController(Environments::LOCAL);
    // Starts from the spoiled file and changes only the bad value. Comparing the whole document
    // then shows that the rest was left alone.
    Json mended = spoiled;
    c.mend(mended);
    EXPECT_EQ(SaveJson(), mended);
    EXPECT_EQ(BackupText(), backup) << "the file with the bad value never becomes the backup";
    EXPECT_TRUE(SetAsideFiles().empty()) << "the file is not damaged";
    std::vector<std::filesystem::path> copies;
    // The copy carries a mark of its own in its name, which separates it from files set aside as
    // damaged.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().filename().string().find(".bad-values-") != std::string::npos) copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Json::parse(testsupport::ScratchFolder::Read(copies[0])), spoiled);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(warnings.size(), 1u);
    // The one warning must name the save, its copy and the JSON pointer of the bad value.
    for (const std::string& named :
         {DatabaseController::filePath().string(), copies[0].string(), std::string(c.pointer)}) {
      EXPECT_NE(warnings.front().find(named), std::string::npos) << warnings.front();
    }
  }
}

// A file whose top level is not an object holds no record at all: it is damaged,
// set aside, and the backup restored.
TEST_F(Recovery, AFileThatIsNoObjectIsDamaged) {
  const std::string backup = GoodFile(42);
  // All four are valid JSON, so parsing succeeds and only the check of the top-level type can
  // reject them.
  for (const Json& spoiled : {Json::array({1, 2}), Json(20), Json("save"), Json(nullptr)}) {
    SCOPED_TRACE(spoiled.dump());
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(file);
    errors.clear();
    WriteBackup(backup);
    WriteSave(spoiled);

    DatabaseController::DatabaseFileController(Environments::LOCAL);
    EXPECT_EQ(SaveText(), backup);
    ASSERT_EQ(SetAsideFiles().size(), 1u);
    EXPECT_EQ(Json::parse(testsupport::ScratchFolder::Read(SetAsideFiles()[0])), spoiled);
    EXPECT_FALSE(errors.empty());
  }
}

// Two writes are needed to see the rotation: the first leaves 10 in the save, the second puts 20
// there and moves the text with 10 to the backup.
TEST_F(Recovery, EveryWriteKeepsThePreviousFileAsTheBackup) {
  NewFile();
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 10));
  const std::string ten = SaveText();
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 20));
  EXPECT_EQ(BackupText(), ten);
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 20);
  // The temporary file exists only during a write; a finished one leaves none behind.
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPathFor(DatabaseController::filePath())));
}

// No boot comes first, so the write itself has to notice the damage. Taking the old file as the
// new backup, as an ordinary write does, would destroy the good one.
TEST_F(Recovery, AWholeFileWriteSetsADamagedFileAsideInsteadOfOverwritingIt) {
  const std::string backup = GoodFile(5);
  WriteBackup(backup);
  WriteSave(std::string("{\"playerMoney\": oops"));

  ASSERT_TRUE(DatabaseController::WriteGameData(DatabaseController::NewGameData()));

  EXPECT_EQ(BackupText(), backup) << "a damaged file never becomes the backup";
  ASSERT_EQ(SetAsideFiles().size(), 1u);
  EXPECT_EQ(testsupport::ScratchFolder::Read(SetAsideFiles()[0]), "{\"playerMoney\": oops");
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("dataVersion"), 20);
}

// A write stopped at any step (a crash, a power cut) leaves the last good file in
// place, and the next write succeeds over the leftovers.
TEST_F(Recovery, AnInterruptedWriteLeavesTheLastGoodFile) {
  for (const auto step : {AtomicFile::WriteStep::TemporaryWritten, AtomicFile::WriteStep::BackupKept}) {
    SCOPED_TRACE(static_cast<int>(step));
    NewFile();
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 100));
    const std::string good = SaveText();
    // The hook is asked at each step and lets the write go on while it returns true. It returns
    // false at the step under test, which leaves the disk as a crash at that point would.
    AtomicFile::SetFaultHook([step](AtomicFile::WriteStep reached) { return reached != step; });

    // The change is kept in memory and written again later; the disk keeps the good file.
    EXPECT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 200));
    // Removed before anything else is checked, so that later writes run to the end. Memory now
    // holds 200 while the file still holds 100.
    AtomicFile::SetFaultHook({});
    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 200);
    EXPECT_EQ(SaveText(), good);
    EXPECT_TRUE(std::filesystem::exists(AtomicFile::TemporaryPathFor(DatabaseController::filePath())))
        << "the crash left its temporary file";

    // Stands for the start after the crash. The save is whole, so nothing is set aside, and the
    // leftover temporary file is not taken for a newer save.
    DatabaseController::DatabaseFileController(Environments::LOCAL);
    EXPECT_EQ(SaveText(), good) << "the next start finds nothing to repair";
    EXPECT_TRUE(SetAsideFiles().empty());
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 300));
    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 300);
    // Writing 300 moves the file with 100 to the backup, so the interrupted 200 appears in neither
    // file.
    EXPECT_EQ(BackupText(), good);
  }
}

}  // namespace
}  // namespace pizzeria
