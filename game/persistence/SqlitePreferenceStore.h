#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "game/persistence/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pizzeria {

// The preference store as an SQLite database: one table of typed values, written
// through prepared statements (keys and values are bound, never pasted into SQL),
// in WAL mode. Every value is read into memory when the database opens, so reads
// never touch the disk, and writes go to a writer thread of its own: a database
// locked by another program delays only that thread (it tries again), never a frame.
// Damage found at the open (a check of every page, a table of another shape) or by
// a later write sets the database aside and starts a new one, written from what
// the store holds, with an error naming both files.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the database file. A damaged or foreign file is moved aside
  // with a timestamped name and a new one is created. Nothing when the database
  // cannot be opened at all (the reason is logged).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);
  // A database that lives as long as the store and is never written to disk.
  static std::unique_ptr<SqlitePreferenceStore> OpenInMemory();

  // Writes what is still waiting, then stops the writer.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<int> GetInt(std::string_view key) override;
  std::optional<float> GetFloat(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;
  // The value is stored at once for reads and handed to the writer; true.
  bool SetInt(std::string_view key, int value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  // Returns once every value handed over has been written, its write has been given
  // up and logged, or it waits for another program's lock.
  void Flush();
  const std::string& location() const { return location_; }
  // How long the writer waits before it tries a locked database again.
  static constexpr std::chrono::milliseconds lockedRetryInterval{1000};

 private:
  using Value = std::variant<std::int64_t, double, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  enum class Outcome { Written, Locked, Damaged, Failed };

  SqlitePreferenceStore(sqlite3* database, std::string location, Values values);
  static std::unique_ptr<SqlitePreferenceStore> OpenAt(const std::string& location, bool setAsideDamage);
  void Set(std::string_view key, Value value);
  void Run();
  Outcome WriteBatch(const Values& batch, std::string& error);
  bool StartAnew(const std::string& problem);
  void Close();

  sqlite3* database_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string location_;
  Values values_;   // main thread: what reads answer
  Values written_;  // writer thread: everything on the disk, for a new database
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Values pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool waitingForLock_ = false;
  std::thread thread_;  // last: it starts once everything above is built
};

}  // namespace pizzeria
