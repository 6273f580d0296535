#include "game/persistence/SqlitePreferenceStore.h"
#include "game/persistence/IsoDateTime.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace pizzeria {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value ANY NOT NULL"
    ") STRICT";
constexpr const char* kSelect = "SELECT type, value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

const char* TypeName(int type) {
  switch (type) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

bool Execute(sqlite3* database, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(database);
  sqlite3_free(message);
  return false;
}

// Opens the database and makes sure its table exists; the SQLite result code of
// the first failure otherwise.
int OpenAndPrepareSchema(const std::string& location, sqlite3*& database, std::string& error) {
  database = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(location.c_str(), &database, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = database ? sqlite3_errmsg(database) : sqlite3_errstr(rc);
    sqlite3_close(database);
    database = nullptr;
    return rc;
  }
  sqlite3_extended_result_codes(database, 0);
  sqlite3_busy_timeout(database, 2000);
  // In WAL mode NORMAL flushes at checkpoints, not at every commit: a counter bumped
  // with every coin no longer waits for the disk on the frame, and a crash of the game
  // still loses nothing (only a power cut can take the last commits).
  if (!Execute(database, "PRAGMA journal_mode=WAL", error) || !Execute(database, "PRAGMA synchronous=NORMAL", error) ||
      !Execute(database, kSchema, error)) {
    rc = sqlite3_errcode(database);
    sqlite3_close(database);
    database = nullptr;
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  }
  return SQLITE_OK;
}

// An empty view may have no data pointer, which SQLite would bind as NULL.
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* database, std::string location)
    : database_(database), location_(std::move(location)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_close(database_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenAt(const std::string& location) {
  sqlite3* database = nullptr;
  std::string error;
  if (OpenAndPrepareSchema(location, database, error) != SQLITE_OK) {
    engine::Log::Error("Preference database " + location + " cannot be opened: " + error);
    return nullptr;
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(database, location));
  if (!store->Prepare()) return nullptr;
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& path) {
  // The counters are worth less than a working store, but they are not thrown away.
  auto setAsideAndStartAnew = [&](const std::string& problem) -> std::unique_ptr<SqlitePreferenceStore> {
    const std::string aside = path.string() + ".damaged-" + IsoDateTime::NowForFileName();
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      engine::Log::Error("Preference database " + path.string() + " is damaged (" + problem +
                         ") and could not be moved aside");
      return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::string side = path.string() + suffix;
      std::rename(side.c_str(), (aside + suffix).c_str());
    }
    engine::Log::Error("Preference database " + path.string() + " was damaged (" + problem + "); it was moved to " +
                       aside + " and a new one was created");
    return OpenAt(path.string());
  };
  // SQLite would open a pipe in the file's place and wait on it for ever.
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) == 0) {
    const bool dangling = S_ISLNK(entry.st_mode) && ::stat(path.c_str(), &entry) != 0;
    if (dangling) return setAsideAndStartAnew("it is a link to nothing");
    if (!S_ISREG(entry.st_mode)) return setAsideAndStartAnew("it is not a regular file");
  }

  sqlite3* database = nullptr;
  std::string error;
  const int rc = OpenAndPrepareSchema(path.string(), database, error);
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return setAsideAndStartAnew(error);
  if (rc != SQLITE_OK) {
    engine::Log::Error("Preference database " + path.string() + " cannot be opened: " + error);
    return nullptr;
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(database, path.string()));
  if (!store->Prepare()) return nullptr;
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() { return OpenAt(":memory:"); }

bool SqlitePreferenceStore::Prepare() {
  if (sqlite3_prepare_v2(database_, kSelect, -1, &select_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(database_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
    engine::Log::Error("Preference database " + location_ + ": " + sqlite3_errmsg(database_));
    return false;
  }
  return true;
}

void SqlitePreferenceStore::ReportFailure(const char* what, std::string_view key) {
  engine::Log::Error("Preference database " + location_ + ": cannot " + what + " \"" + std::string(key) +
                     "\": " + sqlite3_errmsg(database_));
}

bool SqlitePreferenceStore::Find(std::string_view key, ValueType type) {
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    ReportFailure("read", key);
    return false;
  }
  const auto* storedType = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
  return storedType && std::string_view(storedType) == TypeName(static_cast<int>(type));
}

std::optional<int> SqlitePreferenceStore::GetInt(std::string_view key) {
  std::optional<int> value;
  if (Find(key, ValueType::Int) && sqlite3_column_type(select_, 1) == SQLITE_INTEGER) {
    const sqlite3_int64 stored = sqlite3_column_int64(select_, 1);
    if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
  }
  sqlite3_reset(select_);
  return value;
}

std::optional<float> SqlitePreferenceStore::GetFloat(std::string_view key) {
  std::optional<float> value;
  if (Find(key, ValueType::Float) && sqlite3_column_type(select_, 1) == SQLITE_FLOAT) {
    value = static_cast<float>(sqlite3_column_double(select_, 1));
  }
  sqlite3_reset(select_);
  return value;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) {
  std::optional<std::string> value;
  if (Find(key, ValueType::String) && sqlite3_column_type(select_, 1) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
  }
  sqlite3_reset(select_);
  return value;
}

template <class Bind>
bool SqlitePreferenceStore::Upsert(std::string_view key, ValueType type, Bind bindValue) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(upsert_, 2, TypeName(static_cast<int>(type)), -1, SQLITE_STATIC);
  bindValue(upsert_);
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE) {
    ReportFailure("store", key);
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  return Upsert(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  return Upsert(key, ValueType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Upsert(key, ValueType::String, [value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, TextOf(value), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

}  // namespace pizzeria
