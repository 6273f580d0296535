/*
 * Runs DataFolder::Prepare on real directories under the system's temporary path. The current
 * folder is reached through static calls and so outlives a test; the fixture clears it, and the
 * files, after each one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/DataFolder.h"

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  // The process id keeps runs going on at the same time apart. Tests within one process share the
  // path, so leftovers are removed first.
  DataFolderTest()
      : base_(std::filesystem::temp_directory_path() / ("data-folder-test-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_);
  }
  ~DataFolderTest() override {
    std::filesystem::remove_all(base_);
    // Without this a folder made current by an earlier test would break the check that a failed
    // Prepare leaves current() empty.
    engine::DataFolder::SetCurrent({});
  }
  std::filesystem::path base_;
};

TEST_F(DataFolderTest, MakesAMissingChosenFolderAndMakesItCurrent) {
  const auto wanted = base_ / "nested" / "data";
  std::string error;
  EXPECT_EQ(engine::DataFolder::Prepare(wanted.string(), &error), wanted);
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  EXPECT_EQ(engine::DataFolder::current(), wanted);
}

TEST_F(DataFolderTest, KeepsWhatAnExistingFolderHolds) {
  std::ofstream(base_ / "save.json") << "{}";
  EXPECT_EQ(engine::DataFolder::Prepare(base_.string()), base_);
  EXPECT_TRUE(std::filesystem::exists(base_ / "save.json"));
}

TEST_F(DataFolderTest, AFileInTheWayIsAnError) {
  std::ofstream(base_ / "taken") << "x";
  std::string error;
  EXPECT_TRUE(engine::DataFolder::Prepare((base_ / "taken").string(), &error).empty());
  EXPECT_NE(error.find("cannot make the data folder"), std::string::npos) << error;
  EXPECT_TRUE(engine::DataFolder::current().empty());
}

}  // namespace
