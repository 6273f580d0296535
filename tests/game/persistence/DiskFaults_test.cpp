#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "SaveFileFixture.h"
#include "game/persistence/SaveWriter.h"

namespace pizzeria {
namespace {

// A disk that refuses writes, then takes them again.
struct DiskFault {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> start;
  // Whether the file on the disk keeps its last whole state while the fault lasts.
  bool diskKeepsOldState;
  std::optional<DatabaseController::SaveProblem> told;
};

const DiskFault kFaults[] = {
    {"full disk", [](const std::filesystem::path&) { AtomicFile::SetErrorHook([] { return ENOSPC; }); }, true,
     DatabaseController::SaveProblem::DiskFull},
    {"read-only folder", [](const std::filesystem::path&) { AtomicFile::SetErrorHook([] { return EROFS; }); }, true,
     DatabaseController::SaveProblem::NoAccess},
    // The folder is made again at the next write, which then succeeds.
    {"vanished folder", [](const std::filesystem::path& folder) { std::filesystem::remove_all(folder); }, false,
     std::nullopt},
};

class DiskFaults : public SaveFileFixture {
 protected:
  DiskFaults() { NewFile(); }
  ~DiskFaults() override { AtomicFile::SetErrorHook({}); }
  int CoinsOnDisk() const { return SaveJson()["playerMoney"].get<int>(); }
};

TEST_F(DiskFaults, PlayGoesOnFromMemoryAndIsSavedOnceTheDiskTakesItAgain) {
  for (const DiskFault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    ASSERT_TRUE(std::filesystem::create_directories(folder.path()) || std::filesystem::exists(folder.path()));
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 10));
    ASSERT_EQ(CoinsOnDisk(), 10);
    DatabaseController::TakeProblemToTell();

    fault.start(folder.path());
    // Coins earned while the disk refuses are kept and keep adding up.
    EXPECT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 25));
    EXPECT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 40));
    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 40);
    if (fault.diskKeepsOldState) {
      EXPECT_EQ(CoinsOnDisk(), 10);
      EXPECT_TRUE(DatabaseController::unsavedProgress());
    }
    // The player is told once for the whole spell of failures.
    EXPECT_EQ(DatabaseController::TakeProblemToTell(), fault.told);
    EXPECT_EQ(DatabaseController::TakeProblemToTell(), std::nullopt);

    AtomicFile::SetErrorHook({});
    EXPECT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 41));
    EXPECT_EQ(CoinsOnDisk(), 41);
    EXPECT_FALSE(DatabaseController::unsavedProgress());
  }
}

TEST_F(DiskFaults, ASaveFileRemovedWhileTheGameRunsIsWrittenAgainFromMemory) {
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 33));
  std::filesystem::remove_all(folder.path());
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 33);
  EXPECT_EQ(CoinsOnDisk(), 33);
}

TEST_F(DiskFaults, InTheBackgroundTheLatestStateReachesTheDiskOnceItRecovers) {
  DatabaseController::SetBackgroundWrites(true);
  AtomicFile::SetErrorHook([] { return ENOSPC; });
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 55));
  DatabaseController::WaitForWrites();  // returns although the write failed
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 55);
  EXPECT_EQ(DatabaseController::TakeProblemToTell(), DatabaseController::SaveProblem::DiskFull);
  AtomicFile::SetErrorHook({});
  DatabaseController::SetBackgroundWrites(false);  // the stopping writer tries once more
  EXPECT_EQ(CoinsOnDisk(), 55);
}

// The writer tries a failed state again on its own until it is written, and a newer
// state replaces one still to be retried.
TEST(SaveWriterRetry, AFailedWriteIsTriedAgainUntilItSucceeds) {
  std::atomic<int> failuresLeft{3};
  std::atomic<int> lastWritten{0};
  std::atomic<int> tries{0};
  SaveWriter writer(
      [&](const SaveWriter::Job& job) {
        ++tries;
        if (failuresLeft > 0) {
          --failuresLeft;
          return false;
        }
        lastWritten = job.data.playerMoney;
        return true;
      },
      std::chrono::milliseconds(5));
  GameData data;
  data.playerMoney = 7;
  writer.Submit({"unused", data, false});
  for (int i = 0; i < 2000 && lastWritten != 7; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(lastWritten, 7);
  EXPECT_EQ(tries, 4);
  EXPECT_FALSE(writer.retryPending());
}

}  // namespace
}  // namespace pizzeria
