#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/persistence/Environments.h"
#include "game/persistence/GameData.h"
#include "game/persistence/ResponseData.h"

namespace pizzeria {

// The save file: one JSON object in the data folder, with typed access to one
// top-level key at a time. The decoded file is kept in memory: a read parses the
// file again only when it is not the one last read or written (another program
// changed it), and every write rewrites the whole file, so a reader always sees the
// last write. Writes are atomic and keep the previous file as a backup beside it;
// with background writes on, they happen on a writer thread (see below).
class DatabaseController {
 public:
  static constexpr int dataVersion = 20;
  static constexpr std::string_view dataVersionAsText = "V0.4.7";
  static constexpr std::string_view fileName = "1923791e-3b5f-131ee-be56-0242ac120002.json";
  // When set, every boot replaces the file with a new one (the old one is kept as
  // the backup, or moved aside when it is damaged).
  static inline bool resetDatabase = false;

  // The persistent data folder of the run (engine::DataFolder); set once at
  // start-up, before the boot step. Without one nothing is read or written.
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& dataFolder();
  static std::filesystem::path filePath();
  static std::filesystem::path backupPath();

  // The boot step: creates a missing file, sets a damaged one aside and recovers
  // from the backup, adds the built-in shops the file lacks (whatever its version),
  // holds negative counts at zero, and keeps a copy of a newer game's file.
  static void DatabaseFileController(Environments pTargetEnvironment);

  // The value of one top-level key, or with no key (or T = GameData) the whole
  // record. The default of T when the file is missing or damaged, when no field
  // has that name, or when the field is of another type.
  template <class T>
  static T GetDataFromLocal(std::optional<std::string_view> key);

  // Replaces one top-level key and rewrites the file. False when the file is
  // missing or damaged, no field has that name or the value is of another type. A
  // write that fails (a full disk, a read-only folder) still changes the kept state,
  // which the game plays on with and which is written as soon as the disk takes it. Saving "levels" while a shop is
  // played stamps that shop's UpdatedDate with the current time.
  template <class T>
  static bool SetDataInLocal(std::string_view key, const T& value);

  // Reflective access to a named field of a save record (GameData, LevelModel,
  // UpgradableObject, BonusFirstUseControl). Failures are logged.
  template <class T, class Record>
  static ResponseData<T> GetValue(const Record& pObject, std::string_view pFieldName);
  template <class T, class Record>
  static ResponseData<T> SetValue(Record& pObject, std::string_view pFieldName, const T& pValue);

  // The shop being played (its level key), set by its level manager for as long as
  // it lives; none on the start screen and the level map.
  static void SetLevelBeingPlayed(std::optional<std::string> levelKey);

  // With background writes on, a write hands the new state to a writer thread and
  // returns: the frame never waits for the disk. States handed over while a write is
  // under way are folded into one write of the latest. Reads see the latest state at
  // once. Switching them off waits for the writer. The game switches them on; tests
  // that change the file behind the controller's back leave them off.
  static void SetBackgroundWrites(bool on);
  static bool backgroundWrites();
  // Returns once every state handed over is on the disk (or its write has failed and
  // been logged): a clean stop, a shop change and a bought pad wait here.
  static void WaitForWrites();

  // Changes that move value (coins for a pad or a feature level) are one change on
  // disk: while a scope is open, writes only change the kept state (reads see it),
  // and the outermost scope's end writes the latest state once, waiting for it when
  // a write inside asked to (a bought pad). A kill therefore never finds the coins
  // taken without what they paid for. Scopes nest; main thread only.
  class ChangeScope {
   public:
    ChangeScope();
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;
  };
  // Why progress cannot be saved, for the player.
  enum class SaveProblem { DiskFull, NoAccess };
  // The problem to tell the player, once per spell of failed writes (then nothing
  // until a write has succeeded again and another fails).
  static std::optional<SaveProblem> TakeProblemToTell();
  // The kept state has not reached the disk yet.
  static bool unsavedProgress();

  // Tests observe every state that goes to the disk (written or handed to the writer).
  static void SetWriteObserver(std::function<void(const GameData&)> observer);

  // The whole record as the file holds it; nothing when the file is missing or damaged.
  static std::optional<GameData> ReadGameData();
  // What GetDataFromLocal<GameData> gives, put into `data` unless `data` holds it
  // already: `version` names the kept state `data` was last refreshed from, and the
  // file is looked at again as a read would. True when `data` was replaced.
  static bool RefreshGameData(GameData& data, std::uint64_t& version);
  // Rewrites the whole file; the file it replaces becomes the backup.
  static bool WriteGameData(const GameData& data);
  // A new file: defaults, version 20, the built-in shops.
  static GameData NewGameData();

 private:
  template <class Field, class T>
  static constexpr bool Assignable() {
    if constexpr (std::is_same_v<Field, T>) {
      return true;
    } else if constexpr (std::is_same_v<Field, std::string> || std::is_same_v<Field, std::optional<std::string>>) {
      return std::is_convertible_v<const T&, std::string_view> || std::is_same_v<T, std::optional<std::string>>;
    } else {
      return false;
    }
  }
  // keepCurrentAsBackup: the caller has just parsed the current file.
  static bool WriteFile(const GameData& data, bool keepCurrentAsBackup);
  static void StampPlayedLevel(LevelDictionary& levels);
  static void LogFieldFailure(std::string_view fieldName, const char* what);
  static void CreateNewFile();
  static bool RecoverDamagedFile(const std::string& problem);
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
  static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path, const std::string& tag);
  // The boot's repair of values that parse but cannot be: negative coins, counts and levels.
  static GameData Repaired(GameData data);
};

template <class T>
T DatabaseController::GetDataFromLocal(std::optional<std::string_view> key) {
  auto data = ReadGameData();
  if (!data) return T{};
  if constexpr (std::is_same_v<T, GameData>) {
    return std::move(*data);
  } else {
    T result{};
    if (!key) return result;
    GameData::ForEachField(*data, [&](std::string_view name, auto& field) {
      if constexpr (std::is_same_v<std::decay_t<decltype(field)>, T>) {
        if (name == *key) result = std::move(field);
      }
    });
    return result;
  }
}

template <class T>
bool DatabaseController::SetDataInLocal(std::string_view key, const T& value) {
  auto data = ReadGameData();
  if (!data) return false;
  bool stored = false;
  GameData::ForEachField(*data, [&](std::string_view name, auto& field) {
    using Field = std::decay_t<decltype(field)>;
    if constexpr (Assignable<Field, T>()) {
      if (name != key) return;
      if constexpr (std::is_same_v<Field, T>) {
        field = value;
      } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if constexpr (std::is_same_v<Field, std::string>) {
          if (!value) return;  // a required text cannot be emptied to none
          field = *value;
        } else {
          field = value;
        }
      } else if constexpr (std::is_constructible_v<std::string_view, const T&>) {
        field = std::string(std::string_view(value));
      } else {
        return;  // a flag or a number never becomes a text
      }
      if constexpr (std::is_same_v<Field, LevelDictionary>) StampPlayedLevel(field);
      stored = true;
    }
  });
  if (!stored) return false;
  return WriteFile(*data, true);
}

template <class T, class Record>
ResponseData<T> DatabaseController::GetValue(const Record& pObject, std::string_view pFieldName) {
  ResponseData<T> answer;
  bool named = false;
  Record::ForEachField(pObject, [&](std::string_view name, const auto& field) {
    if (name != pFieldName) return;
    named = true;
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, T>) {
      answer.success = true;
      answer.response = field;
    }
  });
  if (!answer.success) LogFieldFailure(pFieldName, named ? "holds a value of another type" : "is not a field");
  return answer;
}

template <class T, class Record>
ResponseData<T> DatabaseController::SetValue(Record& pObject, std::string_view pFieldName, const T& pValue) {
  ResponseData<T> answer;
  bool named = false;
  Record::ForEachField(pObject, [&](std::string_view name, auto& field) {
    if (name != pFieldName) return;
    named = true;
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, T>) {
      field = pValue;
      answer.success = true;
      answer.response = field;
    }
  });
  if (!answer.success) LogFieldFailure(pFieldName, named ? "holds a value of another type" : "is not a field");
  return answer;
}

}  // namespace pizzeria
