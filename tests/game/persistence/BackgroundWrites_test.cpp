#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SaveFileFixture.h"
#include "game/persistence/SaveFileCodec.h"

namespace pizzeria {
namespace {

// The game's way of saving: the writer thread writes, the frame only hands over.
class BackgroundWrites : public SaveFileFixture {
 protected:
  BackgroundWrites() {
    NewFile();
    DatabaseController::SetBackgroundWrites(true);
  }
  ~BackgroundWrites() override { DatabaseController::SetBackgroundWrites(false); }

  int CoinsOnDisk() const { return SaveJson()["playerMoney"].get<int>(); }
};

TEST_F(BackgroundWrites, ReadsSeeEveryHandOverAtOnceAndTheDiskAfterTheWait) {
  for (int coins = 1; coins <= 50; ++coins) {
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", coins));
    ASSERT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), coins);
  }
  DatabaseController::WaitForWrites();
  EXPECT_EQ(CoinsOnDisk(), 50);
  // The file it replaced was one the writer wrote, and it was kept whole.
  const int backedUp = Json::parse(BackupText())["playerMoney"].get<int>();
  EXPECT_GE(backedUp, 0);
  EXPECT_LT(backedUp, 50);
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPathFor(DatabaseController::filePath())));
  EXPECT_TRUE(errors.empty());
}

TEST_F(BackgroundWrites, SwitchingThemOffWritesWhatIsWaiting) {
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 77));
  DatabaseController::SetBackgroundWrites(false);
  EXPECT_EQ(CoinsOnDisk(), 77);
}

// A purchase is one change on disk: coins and what they bought go out together, and a
// wait asked for inside (a bought pad) happens once both are handed over.
TEST_F(BackgroundWrites, AChangeScopeHoldsItsWritesBackUntilItEnds) {
  std::vector<std::pair<int, int>> handedOver;  // coins, player level
  DatabaseController::SetWriteObserver(
      [&](const GameData& data) { handedOver.emplace_back(data.playerMoney, data.playerLevel); });
  {
    DatabaseController::ChangeScope purchase;
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 40));
    {
      DatabaseController::ChangeScope inner;
      ASSERT_TRUE(DatabaseController::SetDataInLocal("playerLevel", 3));
    }
    EXPECT_TRUE(handedOver.empty()) << "an inner scope's end writes nothing";
    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 40) << "reads see the held state";
    DatabaseController::WaitForWrites();
    EXPECT_NE(CoinsOnDisk(), 40);
  }
  EXPECT_EQ(handedOver, (std::vector<std::pair<int, int>>{{40, 3}}));
  EXPECT_EQ(CoinsOnDisk(), 40) << "the wait asked for inside happened at the end";
  DatabaseController::SetWriteObserver(nullptr);
}

// Once the writer is idle, a file changed by someone else is read again.
TEST_F(BackgroundWrites, AFileChangedOutsideIsReadAgain) {
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 5));
  DatabaseController::WaitForWrites();
  Json changed = SaveJson();
  changed["playerMoney"] = 123456;
  WriteSave(changed);
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 123456);
}

// A write stopped at any step on the writer's thread leaves the last good file; the
// game plays on with the state it kept, and the next start repairs nothing.
TEST_F(BackgroundWrites, AnInterruptedWriteLeavesTheLastGoodFile) {
  for (const auto step : {AtomicFile::WriteStep::TemporaryWritten, AtomicFile::WriteStep::BackupKept}) {
    SCOPED_TRACE(static_cast<int>(step));
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 100));
    DatabaseController::WaitForWrites();
    const std::string good = SaveText();
    AtomicFile::SetFaultHook([step](AtomicFile::WriteStep reached) { return reached != step; });
    ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 200));
    DatabaseController::WaitForWrites();
    AtomicFile::SetFaultHook({});
    EXPECT_EQ(SaveText(), good);
    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 200) << "kept in memory for the retry";

    DatabaseController::DatabaseFileController(Environments::LOCAL);
    EXPECT_EQ(SaveText(), good);
    EXPECT_TRUE(SetAsideFiles().empty());
  }
}

// The game killed at any moment while it saves: the file always parses, no damaged
// file is ever set aside, and nothing the writer had finished is lost.
TEST_F(BackgroundWrites, AKillAtAnyMomentLeavesAValidFileWithEveryFinishedWrite) {
  DatabaseController::SetBackgroundWrites(false);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The game: coins saved in the background, and every tenth one waited for
      // and reported, as a bought pad is.
      ::close(pipeEnds[0]);
      DatabaseController::SetBackgroundWrites(true);
      for (int coins = 1;; ++coins) {
        DatabaseController::SetDataInLocal("playerMoney", coins);
        if (coins % 10 != 0) continue;
        DatabaseController::WaitForWrites();
        if (::write(pipeEnds[1], &coins, sizeof coins) != sizeof coins) ::_exit(1);
      }
    }
    ::close(pipeEnds[1]);
    int finished = 0;
    int reported = 0;
    const int wanted = 1 + round;
    for (int i = 0; i < wanted && ::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported; ++i) {
      finished = reported;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(337 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What reached the pipe before the kill was on the disk when it was reported.
    while (::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) finished = reported;
    ::close(pipeEnds[0]);

    ASSERT_GT(finished, 0);
    const int onDisk = SaveFileCodec::FromText(SaveText()).playerMoney;
    EXPECT_GE(onDisk, finished);
    DatabaseController::DatabaseFileController(Environments::LOCAL);
    EXPECT_TRUE(SetAsideFiles().empty()) << "the file was found damaged";
    EXPECT_GE(DatabaseController::GetDataFromLocal<int>("playerMoney"), finished);
  }
}

}  // namespace
}  // namespace pizzeria
