#include "game/persistence/DatabaseController.h"
#include "game/persistence/IsoDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/persistence/SaveFileCodec.h"

namespace pizzeria {
namespace {

std::optional<std::string>& LevelBeingPlayed() {
  static std::optional<std::string> level;
  return level;
}

// A damaged file mid-run would otherwise be reported by every read.
void ReportUnreadable(const std::string& problem) {
  static std::string lastReported;
  if (problem == lastReported) return;
  lastReported = problem;
  engine::Log::Error(problem);
}

}  // namespace

void DatabaseController::SetDataFolder(std::filesystem::path folder) {
  engine::DataFolder::SetCurrent(std::move(folder));
}

const std::filesystem::path& DatabaseController::dataFolder() { return engine::DataFolder::current(); }

std::filesystem::path DatabaseController::filePath() { return dataFolder() / fileName; }

std::filesystem::path DatabaseController::backupPath() { return dataFolder() / (std::string(fileName) + ".backup"); }

std::optional<GameData> DatabaseController::ReadGameData() {
  if (dataFolder().empty()) return std::nullopt;
  const auto path = filePath();
  const auto read = AtomicFile::Read(path);
  if (read.status == AtomicFile::ReadStatus::Missing) return std::nullopt;
  if (read.status == AtomicFile::ReadStatus::Failed) {
    ReportUnreadable("Save file " + path.string() + " cannot be read: " + read.error);
    return std::nullopt;
  }
  if (read.status == AtomicFile::ReadStatus::NotRegular) {
    ReportUnreadable("Save file " + path.string() + " is damaged: " + read.error);
    return std::nullopt;
  }
  try {
    return SaveFileCodec::FromText(read.text);
  } catch (const SaveFileFormatError& e) {
    ReportUnreadable("Save file " + path.string() + " is damaged: " + e.what());
    return std::nullopt;
  }
}

bool DatabaseController::WriteGameData(const GameData& data) {
  // Only a file that parses may become the backup; a damaged one is set aside
  // rather than written over.
  const auto path = filePath();
  const bool exists = AtomicFile::Read(path).status != AtomicFile::ReadStatus::Missing;
  const bool currentIsGood = exists && ReadGameData().has_value();
  if (exists && !currentIsGood) {
    const auto aside = MoveAside(path);
    if (!aside) {
      engine::Log::Error("Save file " + path.string() +
                         " is damaged and could not be moved aside; it is not written over");
      return false;
    }
    engine::Log::Error("Save file " + path.string() + " was damaged; it was moved to " + aside->string());
  }
  return WriteFile(data, currentIsGood);
}

bool DatabaseController::WriteFile(const GameData& data, bool keepCurrentAsBackup) {
  if (dataFolder().empty()) {
    engine::Log::Error("The save file cannot be written: no data folder has been chosen");
    return false;
  }
  std::optional<std::filesystem::path> backup;
  if (keepCurrentAsBackup) backup = backupPath();
  return AtomicFile::Write(filePath(), SaveFileCodec::ToText(data), backup);
}

GameData DatabaseController::NewGameData() {
  GameData data;
  data.playerLevel = 1;
  data.dataVersion = dataVersion;
  data.playerMoney = 0;
  data.levels = GameDataHelpers::LevelData();
  data.bonusFirstUseControl = BonusFirstUseControl{};
  return data;
}

void DatabaseController::SetLevelBeingPlayed(std::optional<std::string> levelKey) {
  LevelBeingPlayed() = std::move(levelKey);
}

void DatabaseController::StampPlayedLevel(LevelDictionary& levels) {
  const auto& playing = LevelBeingPlayed();
  if (!playing) return;
  if (LevelModel* shop = levels.Get(*playing)) shop->UpdatedDate = std::chrono::system_clock::now();
}

void DatabaseController::LogFieldFailure(std::string_view fieldName, const char* what) {
  engine::Log::Warning("Save record field \"" + std::string(fieldName) + "\" " + what);
}

std::optional<std::filesystem::path> DatabaseController::MoveAside(const std::filesystem::path& path) {
  const std::string stem = path.string() + ".damaged-" + IsoDateTime::NowForFileName();
  std::filesystem::path aside = stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
  return aside;
}

void DatabaseController::CreateNewFile() { WriteGameData(NewGameData()); }

bool DatabaseController::RecoverDamagedFile(const std::string& problem) {
  const auto path = filePath();
  const auto backup = backupPath();
  const auto aside = MoveAside(path);
  if (!aside) {
    engine::Log::Error("Save file " + path.string() + " is damaged (" + problem +
                       ") and could not be moved aside; it is left as it is and nothing will be saved");
    return false;
  }
  std::string backupProblem;
  const auto backupRead = AtomicFile::Read(backup);
  if (backupRead.status == AtomicFile::ReadStatus::Ok) {
    try {
      SaveFileCodec::FromText(backupRead.text);
      if (AtomicFile::Write(path, backupRead.text, std::nullopt)) {
        engine::Log::Error("Save file " + path.string() + " was damaged (" + problem + "); it was moved to " +
                           aside->string() + " and the backup " + backup.string() + " was restored");
        return true;
      }
      backupProblem = "it could not be copied back";
    } catch (const SaveFileFormatError& e) {
      backupProblem = std::string("it is damaged too: ") + e.what();
    }
  } else if (backupRead.status == AtomicFile::ReadStatus::Missing) {
    backupProblem = "there is none";
  } else {
    backupProblem = backupRead.error;
  }
  WriteGameData(NewGameData());
  engine::Log::Error("Save file " + path.string() + " was damaged (" + problem + "); it was moved to " +
                     aside->string() + "; the backup " + backup.string() + " could not be used (" + backupProblem +
                     "), so a new save file was created");
  return true;
}

void DatabaseController::DatabaseFileController(Environments pTargetEnvironment) {
  if (resetDatabase) {
    CreateNewFile();
    return;
  }
  if (pTargetEnvironment != Environments::LOCAL) return;

  const auto path = filePath();
  const auto read = AtomicFile::Read(path);
  if (read.status == AtomicFile::ReadStatus::Missing) {
    CreateNewFile();
    return;
  }
  if (read.status == AtomicFile::ReadStatus::Failed) {
    engine::Log::Error("Save file " + path.string() + " cannot be read (" + read.error +
                       "); it is left as it is and nothing will be saved");
    return;
  }
  std::optional<GameData> data;
  std::string problem = read.error;
  if (read.status == AtomicFile::ReadStatus::Ok) {
    try {
      data = SaveFileCodec::FromText(read.text);
    } catch (const SaveFileFormatError& e) {
      problem = e.what();
    }
  }
  if (!data) {
    if (!RecoverDamagedFile(problem)) return;
    data = ReadGameData();
    if (!data) return;
  }
  if (data->dataVersion == dataVersion) return;
  WriteFile(GameDataHelpers::MergeBuiltInLevels(std::move(*data)), true);
}

}  // namespace pizzeria
