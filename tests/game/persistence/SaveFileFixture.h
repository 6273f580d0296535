#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/DatabaseController.h"
#include "support/ScratchFolder.h"

namespace pizzeria {

using Json = nlohmann::ordered_json;

// A data folder of its own for every test, with the log captured.
class SaveFileFixture : public ::testing::Test {
 protected:
  SaveFileFixture() {
    DatabaseController::SetDataFolder(folder.path());
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      (level == engine::LogLevel::Error ? errors : warnings).emplace_back(text);
    });
  }
  ~SaveFileFixture() override {
    AtomicFile::SetFaultHook({});
    AtomicFile::SetErrorHook({});
    engine::Log::SetSink(std::move(previousSink_));
  }

  std::string SaveText() const { return testsupport::ScratchFolder::Read(DatabaseController::filePath()); }
  Json SaveJson() const { return Json::parse(SaveText()); }
  std::string BackupText() const { return testsupport::ScratchFolder::Read(DatabaseController::backupPath()); }
  void WriteSave(const std::string& text) const { folder.Write(std::string(DatabaseController::fileName), text); }
  void WriteSave(const Json& json) const { WriteSave(json.dump()); }
  void WriteBackup(const std::string& text) const {
    folder.Write(std::string(DatabaseController::fileName) + ".backup", text);
  }
  // The files of the data folder whose names start with the save file's name and
  // carry the mark of a set-aside file.
  std::vector<std::filesystem::path> SetAsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }
  // A file as the game writes it at first start.
  Json NewFile() {
    DatabaseController::DatabaseFileController(Environments::LOCAL);
    return SaveJson();
  }

  testsupport::ScratchFolder folder;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  engine::Log::Sink previousSink_;
};

}  // namespace pizzeria
