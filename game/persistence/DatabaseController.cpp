#include "game/persistence/DatabaseController.h"
#include "game/persistence/IsoDateTime.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SaveWriter.h"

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

// What tells one version of the file from another: each write renames a new file
// into place, and a change in place (or of its permissions) moves the size or the
// modification or change time.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;
  long long changedSeconds = 0;
  long long changedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{info.st_dev,
                   info.st_ino,
                   info.st_size,
                   static_cast<long long>(info.st_mtim.tv_sec),
                   static_cast<long long>(info.st_mtim.tv_nsec),
                   static_cast<long long>(info.st_ctim.tv_sec),
                   static_cast<long long>(info.st_ctim.tv_nsec)};
}

// The decoded file of the last read or write, and the writer thread.
struct SavedState {
  std::mutex mutex;
  std::filesystem::path path;          // the file the state belongs to
  std::optional<GameData> data;        // the latest state: read, or handed over to be written
  std::uint64_t version = 0;           // counts the states kept in data
  std::optional<FileStamp> stamp;      // the file as it was when data was read or written
  std::unique_ptr<SaveWriter> writer;  // background writes
  // Open change scopes, and the write they hold back.
  int openScopes = 0;
  bool heldWrite = false;
  bool heldKeepsBackup = false;
  bool waitWhenReleased = false;
  std::function<void(const GameData&)> observer;
  // The kept state is newer than the disk: its write failed and is tried again.
  bool unsaved = false;
  // What the player is told once per spell of failed writes.
  std::optional<DatabaseController::SaveProblem> problemToTell;
  // Set with problemToTell: the frame's look for a problem takes no lock while the
  // writer thread may hold it.
  std::atomic<bool> problemWaiting{false};
  bool problemTold = false;
};

SavedState& State() {
  static SavedState state;
  return state;
}

void Remember(const std::filesystem::path& path, const GameData& data, std::optional<FileStamp> stamp) {
  std::lock_guard lock(State().mutex);
  State().path = path;
  State().data = data;
  ++State().version;
  State().stamp = stamp;
}

void Forget() {
  std::lock_guard lock(State().mutex);
  State().data.reset();
  ++State().version;
  State().stamp.reset();
  State().unsaved = false;
}

// The kept state is the file's when a write of it is still to come, or when the file
// is the very one it was read from or written to.
const GameData* CurrentState(const std::filesystem::path& path) {
  SavedState& state = State();
  if (!state.data || state.path != path) return nullptr;
  if (state.heldWrite || state.unsaved) return &*state.data;
  if (state.writer && state.writer->busy()) return &*state.data;
  if (state.stamp && StampOf(path) == state.stamp) return &*state.data;
  return nullptr;
}

// A data folder removed while the game runs is made again, so that what is played
// afterwards can still be saved. Errors leave it to the write to fail.
void MakeFolderAgain(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.empty() || std::filesystem::exists(folder, ec)) return;
  if (std::filesystem::create_directories(folder, ec)) {
    engine::Log::Warning("The data folder " + folder.string() + " was gone; it was made again");
  }
}

DatabaseController::SaveProblem ProblemOf(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? DatabaseController::SaveProblem::DiskFull
                                                              : DatabaseController::SaveProblem::NoAccess;
}

// Called with the state's lock held. The kept state stays what the game plays
// with; it is written again later.
void NoteWriteResult(bool written, const std::filesystem::path& path, int error) {
  SavedState& state = State();
  if (written) {
    if (state.unsaved) engine::Log::Message("The save file " + path.string() + " could be written again");
    state.unsaved = false;
    state.problemTold = false;  // a later spell of failures is told again
    state.stamp = StampOf(path);
    return;
  }
  if (!state.unsaved) {
    engine::Log::Error("Progress is kept in memory and saved as soon as " + path.string() + " can be written");
  }
  state.unsaved = true;
  state.stamp.reset();
  if (!state.problemTold) {
    state.problemTold = true;
    state.problemToTell = ProblemOf(error);
    state.problemWaiting = true;
  }
}

bool WriteOnWriterThread(const SaveWriter::Job& job) {
  const auto backup = std::filesystem::path(job.path.string() + ".backup");
  std::optional<std::filesystem::path> keep;
  if (job.keepCurrentAsBackup) keep = backup;
  MakeFolderAgain(job.path.parent_path());
  const bool written = AtomicFile::Write(job.path, SaveFileCodec::ToText(job.data), keep);
  std::lock_guard lock(State().mutex);
  if (State().path != job.path) return true;  // another folder now: nothing to retry
  NoteWriteResult(written, job.path, AtomicFile::LastWriteError());
  return written;
}

}  // namespace

void DatabaseController::SetDataFolder(std::filesystem::path folder) {
  WaitForWrites();
  Forget();
  engine::DataFolder::SetCurrent(std::move(folder));
}

void DatabaseController::SetBackgroundWrites(bool on) {
  if (on == backgroundWrites()) return;
  std::unique_ptr<SaveWriter> stopped;
  {
    std::lock_guard lock(State().mutex);
    if (on) {
      State().writer = std::make_unique<SaveWriter>(WriteOnWriterThread);
      return;
    }
    stopped = std::move(State().writer);
  }
  stopped.reset();  // writes what is waiting; outside the lock, which the writer takes
}

bool DatabaseController::backgroundWrites() {
  std::lock_guard lock(State().mutex);
  return State().writer != nullptr;
}

void DatabaseController::WaitForWrites() {
  SaveWriter* writer = nullptr;
  {
    std::lock_guard lock(State().mutex);
    if (State().openScopes > 0) {
      // The held write is not handed over yet: the scope's end waits for it.
      State().waitWhenReleased = true;
      return;
    }
    writer = State().writer.get();
  }
  // The writer is only made and stopped on this (the main) thread.
  if (writer) writer->Wait();
}

const std::filesystem::path& DatabaseController::dataFolder() { return engine::DataFolder::current(); }

std::filesystem::path DatabaseController::filePath() { return dataFolder() / fileName; }

std::filesystem::path DatabaseController::backupPath() {
  std::string name(fileName);
  name += ".backup";  // appended: GCC 12's -Warray-bounds misreads `string(...) + "..."` at -O2
  return dataFolder() / name;
}

std::optional<GameData> DatabaseController::ReadGameData() {
  if (dataFolder().empty()) return std::nullopt;
  const auto path = filePath();
  {
    std::lock_guard lock(State().mutex);
    if (const GameData* kept = CurrentState(path)) return *kept;
  }
  const auto stamp = StampOf(path);  // before reading: a change after it makes the next read look again
  const auto read = AtomicFile::Read(path);
  if (read.status == AtomicFile::ReadStatus::Missing) {
    std::optional<GameData> kept;
    {
      std::lock_guard lock(State().mutex);
      if (State().data && State().path == path) kept = State().data;
    }
    if (kept) {
      // The file (or its whole folder) vanished while the game ran: the game goes on
      // with what it holds and writes it out again.
      engine::Log::Warning("Save file " + path.string() + " vanished; it is written again from memory");
      WriteFile(*kept, false);
      return kept;
    }
    Forget();
    return std::nullopt;
  }
  if (read.status == AtomicFile::ReadStatus::Failed) {
    Forget();
    ReportUnreadable("Save file " + path.string() + " cannot be read: " + read.error);
    return std::nullopt;
  }
  if (read.status == AtomicFile::ReadStatus::NotRegular) {
    ReportUnreadable("Save file " + path.string() + " is damaged: " + read.error);
    return std::nullopt;
  }
  try {
    GameData data = SaveFileCodec::FromText(read.text);
    Remember(path, data, stamp);
    return data;
  } catch (const SaveFileFormatError& e) {
    Forget();
    ReportUnreadable("Save file " + path.string() + " is damaged: " + e.what());
    return std::nullopt;
  }
}

bool DatabaseController::WriteGameData(const GameData& data) {
  // Only a file that parses may become the backup; a damaged one is set aside
  // rather than written over.
  const auto path = filePath();
  bool kept = false;
  {
    std::lock_guard lock(State().mutex);
    kept = CurrentState(path) != nullptr;
  }
  const bool exists = kept || AtomicFile::Read(path).status != AtomicFile::ReadStatus::Missing;
  const bool currentIsGood = kept || (exists && ReadGameData().has_value());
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

bool DatabaseController::RefreshGameData(GameData& data, std::uint64_t& version) {
  if (!dataFolder().empty()) {
    const auto path = filePath();
    std::lock_guard lock(State().mutex);
    if (version != 0 && State().version == version && CurrentState(path)) return false;
  }
  data = GetDataFromLocal<GameData>(std::nullopt);
  std::lock_guard lock(State().mutex);
  version = State().version;
  return true;
}

bool DatabaseController::WriteFile(const GameData& data, bool keepCurrentAsBackup) {
  if (dataFolder().empty()) {
    engine::Log::Error("The save file cannot be written: no data folder has been chosen");
    return false;
  }
  const auto path = filePath();
  {
    std::lock_guard lock(State().mutex);
    if (State().openScopes > 0) {
      State().path = path;
      State().data = data;
      ++State().version;
      State().stamp.reset();
      State().heldWrite = true;
      State().heldKeepsBackup = State().heldKeepsBackup || keepCurrentAsBackup;
      return true;
    }
    if (State().observer) State().observer(data);
    if (SaveWriter* writer = State().writer.get()) {
      State().path = path;
      State().data = data;
      ++State().version;
      State().stamp.reset();
      writer->Submit({path, data, keepCurrentAsBackup});
      return true;
    }
  }
  std::optional<std::filesystem::path> backup;
  if (keepCurrentAsBackup) backup = backupPath();
  MakeFolderAgain(path.parent_path());
  const bool written = AtomicFile::Write(path, SaveFileCodec::ToText(data), backup);
  std::lock_guard lock(State().mutex);
  State().path = path;
  State().data = data;
  ++State().version;
  // A failed write keeps the state in memory; the next write tries again with the latest.
  NoteWriteResult(written, path, AtomicFile::LastWriteError());
  return true;
}

std::optional<DatabaseController::SaveProblem> DatabaseController::TakeProblemToTell() {
  if (!State().problemWaiting.load()) return std::nullopt;
  std::lock_guard lock(State().mutex);
  State().problemWaiting = false;
  auto problem = State().problemToTell;
  State().problemToTell.reset();
  return problem;
}

bool DatabaseController::unsavedProgress() {
  std::lock_guard lock(State().mutex);
  return State().unsaved;
}

DatabaseController::ChangeScope::ChangeScope() {
  std::lock_guard lock(State().mutex);
  ++State().openScopes;
}

DatabaseController::ChangeScope::~ChangeScope() {
  std::optional<GameData> held;
  bool keepBackup = false;
  bool wait = false;
  {
    std::lock_guard lock(State().mutex);
    if (--State().openScopes > 0 || !State().heldWrite) {
      if (State().openScopes == 0) State().waitWhenReleased = false;
      return;
    }
    held = State().data;
    keepBackup = State().heldKeepsBackup;
    wait = State().waitWhenReleased;
    State().heldWrite = State().heldKeepsBackup = State().waitWhenReleased = false;
  }
  if (!WriteFile(*held, keepBackup)) {
    engine::Log::Error("The save file " + filePath().string() + " could not be written after a purchase");
  }
  if (wait) WaitForWrites();
}

void DatabaseController::SetWriteObserver(std::function<void(const GameData&)> observer) {
  std::lock_guard lock(State().mutex);
  State().observer = std::move(observer);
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
      // A backup with a bad value is restored too: the boot then mends that value.
      std::vector<SaveFileFormatError> badValues;
      SaveFileCodec::FromText(backupRead.text, &badValues);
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
  WaitForWrites();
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
  // A value of a known key that cannot be read takes its default; the rest of the
  // file is kept. Only a file that is not a JSON object is damaged.
  std::optional<GameData> data;
  std::vector<SaveFileFormatError> badValues;
  std::string problem = read.error;
  if (read.status == AtomicFile::ReadStatus::Ok) {
    try {
      data = SaveFileCodec::FromText(read.text, &badValues);
    } catch (const SaveFileFormatError& e) {
      problem = e.what();
    }
  }
  if (!data) {
    if (!RecoverDamagedFile(problem)) return;
    const auto restored = AtomicFile::Read(path);
    try {
      if (restored.status == AtomicFile::ReadStatus::Ok) data = SaveFileCodec::FromText(restored.text, &badValues);
    } catch (const SaveFileFormatError&) {
    }
    if (!data) return;
  }
  if (!badValues.empty()) {
    const auto copy = CopyAside(path, ".bad-values-");
    const std::string kept =
        copy ? "the original is kept as " + copy->string() : "no copy of the original could be made";
    for (const auto& bad : badValues) {
      engine::Log::Warning("Save file " + path.string() + ": " + bad.what() + "; the default is used (" + kept + ")");
    }
  }
  if (data->dataVersion > dataVersion) {
    // A file of a newer game: what this one does not know would be lost at the first
    // write, so the original is kept beside it, whole.
    const auto copy = CopyAside(path, ".newer-version-");
    engine::Log::Warning("Save file " + path.string() + " is of a newer data version (" +
                         std::to_string(data->dataVersion) + ", this game writes " + std::to_string(dataVersion) +
                         "); " + (copy ? "a copy is kept as " + copy->string() : std::string("no copy could be made")));
  }
  GameData repaired = Repaired(GameDataHelpers::MergeBuiltInLevels(*data));
  // From here on the file is this game's; the newer one's original is the copy.
  if (repaired.dataVersion > dataVersion) repaired.dataVersion = dataVersion;
  // A file with bad values never becomes the backup: the copy set aside holds it.
  if (!badValues.empty()) {
    WriteFile(repaired, false);
  } else if (repaired != *data) {
    WriteFile(repaired, true);
  }
}

GameData DatabaseController::Repaired(GameData data) {
  // Counts that cannot be negative are held at zero; a warning names each.
  const auto atLeastZero = [](int& value, const std::string& where) {
    if (value >= 0) return;
    engine::Log::Warning("Save file: " + where + " was " + std::to_string(value) + "; it is read as 0");
    value = 0;
  };
  atLeastZero(data.playerMoney, "/playerMoney");
  for (auto& [shopKey, shop] : data.levels) {
    atLeastZero(shop.levelProgress, "/levels/" + shopKey + "/levelProgress");
    atLeastZero(shop.PhaseProgress, "/levels/" + shopKey + "/PhaseProgress");
    for (auto* pads : {&shop.UpgradableObjects, &shop.staffFeatures, &shop.playerFeatures}) {
      for (auto& [alias, pad] : *pads) {
        atLeastZero(pad.level, "/levels/" + shopKey + "/" + alias + "/level");
        atLeastZero(pad.paidCost, "/levels/" + shopKey + "/" + alias + "/paidCost");
      }
    }
  }
  return data;
}

std::optional<std::filesystem::path> DatabaseController::CopyAside(const std::filesystem::path& path,
                                                                   const std::string& tag) {
  const std::string stem = path.string() + tag + IsoDateTime::NowForFileName();
  std::filesystem::path copy = stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(copy, ec); ++n) copy = stem + "-" + std::to_string(n);
  if (!std::filesystem::copy_file(path, copy, ec)) return std::nullopt;
  return copy;
}

}  // namespace pizzeria
