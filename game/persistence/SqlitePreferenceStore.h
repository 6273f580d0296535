#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pizzeria {

// The preference store as an SQLite database: one table of typed values, written
// through prepared statements (keys and values are bound, never pasted into SQL),
// in WAL mode with full synchronisation, since writes are rare and must survive a
// power cut.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the database file. A file that is not a database is moved
  // aside with a timestamped name and a new one is created. Nothing when the
  // database cannot be opened at all (the reason is logged).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);
  // A database that lives as long as the store and is never written to disk.
  static std::unique_ptr<SqlitePreferenceStore> OpenInMemory();

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<int> GetInt(std::string_view key) override;
  std::optional<float> GetFloat(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;
  bool SetInt(std::string_view key, int value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  const std::string& location() const { return location_; }

 private:
  enum class ValueType { Int, Float, String };

  SqlitePreferenceStore(sqlite3* database, std::string location);
  static std::unique_ptr<SqlitePreferenceStore> OpenAt(const std::string& location);
  bool Prepare();
  // Runs the lookup; true when the key holds a value of the given type, with the
  // statement positioned on its row.
  bool Find(std::string_view key, ValueType type);
  template <class Bind>
  bool Upsert(std::string_view key, ValueType type, Bind bindValue);
  void ReportFailure(const char* what, std::string_view key);

  sqlite3* database_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string location_;
};

}  // namespace pizzeria
