/*
 * Keeps preferences in a SQLite database behind an in-memory copy, so that reads and saves do not
 * wait for the disk. Opening checks the database, moves a damaged file aside and loads the rows
 * into values_. Set changes values_ at once and queues the value in pending_; the thread in Run
 * takes the queue as one batch, which WriteBatch commits. The mutex guards the queue and its flags
 * but not values_, so reads and saves belong on one thread. written_ holds the values known to be
 * stored, from which StartAnew refills a new database after damage.
 */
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

// ANY in a STRICT table keeps a bound value as it is, so a float 2.0 is read back as a float and
// still matches its type column in ReadAll.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value ANY NOT NULL"
    ") STRICT";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool Execute(sqlite3* database, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(database);
  sqlite3_free(message);
  return false;
}

bool IsDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }
bool IsLock(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

// Opens the database, makes sure its table exists and has the shape this game
// writes, and checks every page. The SQLite result code of the first failure
// otherwise; damage is SQLITE_CORRUPT.
int OpenAndCheck(const std::string& location, sqlite3*& database, std::string& error) {
  database = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(location.c_str(), &database, flags, nullptr);
  // The error text is copied before this runs, since closing the handle ends it. The caller gets a
  // null database and a code that is never SQLITE_OK.
  auto fail = [&](int code) {
    sqlite3_close(database);
    database = nullptr;
    return code == SQLITE_OK ? SQLITE_ERROR : code;
  };
  if (rc != SQLITE_OK) {
    error = database ? sqlite3_errmsg(database) : sqlite3_errstr(rc);
    return fail(rc);
  }
  // IsDamage and IsLock compare primary codes: an extended code such as 517, a kind of
  // SQLITE_BUSY, would not equal 5.
  sqlite3_extended_result_codes(database, 0);
  // Only the writer thread and the open wait on a lock, never a frame.
  sqlite3_busy_timeout(database, 2000);
  // In WAL mode NORMAL flushes at checkpoints, not at every commit; a crash of the
  // game still loses nothing (only a power cut can take the last commits).
  if (!Execute(database, "PRAGMA journal_mode=WAL", error) || !Execute(database, "PRAGMA synchronous=NORMAL", error) ||
      !Execute(database, kSchema, error)) {
    return fail(sqlite3_errcode(database));
  }
  // A file cut short or a damaged page would otherwise be found one read at a time,
  // or never (a counter silently back at zero).
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(database);
    return fail(sqlite3_errcode(database));
  }
  // quick_check gives a single row saying ok when it finds nothing wrong; otherwise the first row
  // describes a problem, and one is enough here.
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  if (rc != SQLITE_ROW) verdict = sqlite3_errmsg(database);
  const int checkRc = rc == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(database);
  sqlite3_finalize(check);
  // A lock is sorted out before the verdict is judged; otherwise a database busy in another
  // program would count as damaged and be moved aside.
  if (IsLock(checkRc)) {
    error = verdict;
    return fail(checkRc);
  }
  if (verdict != "ok") {
    error = "its pages do not check: " + verdict;
    return fail(SQLITE_CORRUPT);
  }
  // The file is whole pages; one cut short lost the end of its last page.
  struct stat entry {};
  // With 4096-byte pages, 8192 bytes pass, while 10000 leave a rest of 1808 and count as damage.
  // An in-memory database has no file to measure.
  if (location != ":memory:" && ::stat(location.c_str(), &entry) == 0 && entry.st_size > 0) {
    sqlite3_stmt* pageSize = nullptr;
    long long page = 0;
    if (sqlite3_prepare_v2(database, "PRAGMA page_size", -1, &pageSize, nullptr) == SQLITE_OK &&
        sqlite3_step(pageSize) == SQLITE_ROW) {
      page = sqlite3_column_int64(pageSize, 0);
    }
    sqlite3_finalize(pageSize);
    if (page > 0 && entry.st_size % page != 0) {
      error = "it is " + std::to_string(entry.st_size) + " bytes, not a whole number of its " + std::to_string(page) +
              "-byte pages";
      return fail(SQLITE_CORRUPT);
    }
  }
  // A table of this name from another program: the game's columns must all be there.
  sqlite3_stmt* shape = nullptr;
  // Preparing is enough: it fails when a column or the unique key is absent, and nothing is
  // written because the statement is never stepped.
  if (sqlite3_prepare_v2(database, kUpsert, -1, &shape, nullptr) != SQLITE_OK) {
    error = std::string("its table is of another shape: ") + sqlite3_errmsg(database);
    sqlite3_finalize(shape);
    return fail(SQLITE_CORRUPT);
  }
  sqlite3_finalize(shape);
  return SQLITE_OK;
}

// Every stored value; false with the error when a row cannot be read.
bool ReadAll(sqlite3* database,
             std::map<std::string, std::variant<std::int64_t, double, std::string>, std::less<>>& out,
             std::string& error, int& rc) {
  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(database, kSelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    error = std::string("its table is of another shape: ") + sqlite3_errmsg(database);
    rc = SQLITE_CORRUPT;
    return false;
  }
  // A row whose type column and stored type disagree is skipped and is not an error; reads then
  // answer as if the key were absent.
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    if (!key || !type) continue;
    const std::string_view kind(type);
    const int stored = sqlite3_column_type(select, 2);
    if (kind == "int" && stored == SQLITE_INTEGER) {
      out[key] = static_cast<std::int64_t>(sqlite3_column_int64(select, 2));
    } else if (kind == "float" && stored == SQLITE_FLOAT) {
      out[key] = sqlite3_column_double(select, 2);
    } else if (kind == "string" && stored == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      out[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    }
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(database);
  sqlite3_finalize(select);
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return rc == SQLITE_OK;
}

// Moves the database and its side files aside; the name it was moved to.
std::optional<std::string> SetAside(const std::string& location) {
  const std::string aside = location + ".damaged-" + IsoDateTime::NowForFileName();
  if (std::rename(location.c_str(), aside.c_str()) != 0) return std::nullopt;
  // The -wal file can hold commits that are not yet in the main file, so it moves along; left
  // behind, it would sit beside a new database of the same name. Either side file may be absent,
  // so these results are ignored.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = location + suffix;
    std::rename(side.c_str(), (aside + suffix).c_str());
  }
  return aside;
}

}  // namespace

// Members are built in the order the class declares them, not the order written here: values_ has
// to copy the map before written_ takes it over, and thread_ has to come last because Run starts
// at once and uses the others.
SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* database, std::string location, Values values)
    : database_(database),
      location_(std::move(location)),
      values_(values),
      written_(std::move(values)),
      thread_([this] { Run(); }) {}

// Run writes what is still queued before it ends. The database is closed only after the join,
// because the connection is opened without a mutex of its own and the writer thread uses it until
// then.
SqlitePreferenceStore::~SqlitePreferenceStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  Close();
}

// The statement goes first: sqlite3_close refuses a connection with unfinalized statements.
// Nulling both makes WriteBatch prepare again on a new connection and lets Close run twice.
void SqlitePreferenceStore::Close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(database_);
  database_ = nullptr;
}

// Opens and loads the database, or logs and returns null. Damage is moved aside at most once: the
// second call passes false, so a new file that fails as well ends in an error and not in a loop.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenAt(const std::string& location, bool setAsideDamage) {
  sqlite3* database = nullptr;
  std::string error;
  int rc = OpenAndCheck(location, database, error);
  Values values;
  if (rc == SQLITE_OK && !ReadAll(database, values, error, rc)) {
    sqlite3_close(database);
    database = nullptr;
  }
  if (IsDamage(rc) && setAsideDamage) {
    // The counters are worth less than a working store, but they are not thrown away.
    const auto aside = SetAside(location);
    if (!aside) {
      engine::Log::Error("Preference database " + location + " is damaged (" + error +
                         ") and could not be moved aside");
      return nullptr;
    }
    engine::Log::Error("Preference database " + location + " was damaged (" + error + "); it was moved to " + *aside +
                       " and a new one was created");
    return OpenAt(location, false);
  }
  if (rc != SQLITE_OK) {
    engine::Log::Error("Preference database " + location + " cannot be opened: " + error);
    return nullptr;
  }
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(database, location, std::move(values)));
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& path) {
  // SQLite would open a pipe in the file's place and wait on it for ever.
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) == 0) {
    // lstat looks at the link itself. For a link that leads somewhere, stat then overwrites entry,
    // so the test below judges the target and a link to a regular file is accepted.
    const bool dangling = S_ISLNK(entry.st_mode) && ::stat(path.c_str(), &entry) != 0;
    if (dangling || !S_ISREG(entry.st_mode)) {
      const std::string problem = dangling ? "it is a link to nothing" : "it is not a regular file";
      const auto aside = SetAside(path.string());
      if (!aside) {
        engine::Log::Error("Preference database " + path.string() + " is damaged (" + problem +
                           ") and could not be moved aside");
        return nullptr;
      }
      engine::Log::Error("Preference database " + path.string() + " was damaged (" + problem + "); it was moved to " +
                         *aside + " and a new one was created");
      return OpenAt(path.string(), false);
    }
  }
  return OpenAt(path.string(), true);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() { return OpenAt(":memory:", false); }

// Reads come from values_, so a value just set is seen before it reaches the disk. A stored
// 2147483648 does not fit an int and reads as absent.
std::optional<int> SqlitePreferenceStore::GetInt(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  const auto* stored = std::get_if<std::int64_t>(&found->second);
  if (!stored || *stored < INT_MIN || *stored > INT_MAX) return std::nullopt;
  return static_cast<int>(*stored);
}

std::optional<float> SqlitePreferenceStore::GetFloat(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  const auto* stored = std::get_if<double>(&found->second);
  if (!stored) return std::nullopt;
  return static_cast<float>(*stored);
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  const auto* stored = std::get_if<std::string>(&found->second);
  if (!stored) return std::nullopt;
  return *stored;
}

// Setting one key twice before the writer takes the queue leaves one entry, with the later value.
void SqlitePreferenceStore::Set(std::string_view key, Value value) {
  values_[std::string(key)] = value;
  {
    std::lock_guard lock(mutex_);
    pending_[std::string(key)] = std::move(value);
  }
  wake_.notify_one();
}

// True means queued; a write that fails later shows up in the log only.
bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, static_cast<std::int64_t>(value));
  return true;
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, static_cast<double>(value));
  return true;
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
  return true;
}

// Also returns while another program holds the lock, with the values still queued; otherwise it
// could wait without end.
void SqlitePreferenceStore::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (pending_.empty() || waitingForLock_) && !writing_; });
}

// Writes the batch in one transaction, so either all of its values are stored or none. The outcome
// tells Run whether to retry, start a new file or give the batch up.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::WriteBatch(const Values& batch, std::string& error) {
  if (!database_) {
    error = "no database is open";
    return Outcome::Failed;
  }
  if (!upsert_ && sqlite3_prepare_v2(database_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(database_);
    return IsDamage(sqlite3_errcode(database_)) ? Outcome::Damaged : Outcome::Failed;
  }
  // The message is copied before ROLLBACK, which would replace it. When BEGIN itself failed there
  // is no transaction to undo, and the rollback's own error is ignored.
  auto failed = [&](int rc) {
    error = sqlite3_errmsg(database_);
    char* ignored = nullptr;
    sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, &ignored);
    sqlite3_free(ignored);
    if (IsLock(rc)) return Outcome::Locked;
    return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  };
  // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows here, after the
  // busy timeout, and not in the middle of the batch.
  if (sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failed(sqlite3_errcode(database_));
  }
  for (const auto& [key, value] : batch) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int64(upsert_, 3, *number);
    } else if (const auto* fraction = std::get_if<double>(&value)) {
      sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(upsert_, 3, *fraction);
    } else {
      const auto& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
      sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) return failed(rc);
  }
  if (sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failed(sqlite3_errcode(database_));
  }
  return Outcome::Written;
}

// Runs on the writer thread. The new file is refilled from written_, the loaded values plus the
// batches committed since; the batch in hand is not among them, so Run writes it again. After
// false, database_ is null and later batches fail in WriteBatch.
bool SqlitePreferenceStore::StartAnew(const std::string& problem) {
  Close();
  const auto aside = SetAside(location_);
  if (!aside) {
    engine::Log::Error("Preference database " + location_ + " is damaged (" + problem +
                       ") and could not be moved aside; preferences are not saved this run");
    return false;
  }
  std::string error;
  if (OpenAndCheck(location_, database_, error) != SQLITE_OK) {
    engine::Log::Error("Preference database " + location_ + " was damaged (" + problem + "); it was moved to " +
                       *aside + " but a new one cannot be made: " + error);
    return false;
  }
  const Outcome outcome = WriteBatch(written_, error);
  engine::Log::Error("Preference database " + location_ + " was damaged (" + problem + "); it was moved to " + *aside +
                     " and a new one was created with the " + std::to_string(written_.size()) +
                     " values the game held" +
                     (outcome == Outcome::Written ? "" : " (they could not be written: " + error + ")"));
  return true;
}

void SqlitePreferenceStore::Run() {
  std::unique_lock lock(mutex_);
  bool lockReported = false;
  bool retrying = false;
  for (;;) {
    const auto ready = [this] { return !pending_.empty() || stopping_; };
    if (retrying) {
      // New values do not cut this pause short, only a stop does; otherwise each save would run
      // into the lock again.
      wake_.wait_for(lock, lockedRetryInterval, [this] { return stopping_; });
    } else {
      wake_.wait(lock, ready);
    }
    if (pending_.empty()) {
      if (stopping_) return;
      retrying = false;
      continue;
    }
    Values batch = std::move(pending_);
    pending_.clear();
    writing_ = true;
    // The disk is used unlocked so that Set does not wait for it. After construction only this
    // thread touches written_, so that map needs no lock.
    lock.unlock();
    std::string error;
    Outcome outcome = WriteBatch(batch, error);
    if (outcome == Outcome::Damaged && location_ != ":memory:" && StartAnew(error)) {
      outcome = WriteBatch(batch, error);
    }
    if (outcome == Outcome::Written) {
      for (auto& [key, value] : batch) written_[key] = std::move(value);
      if (lockReported) engine::Log::Message("Preference database " + location_ + " is written again");
      lockReported = false;
    } else if (outcome == Outcome::Locked && !lockReported) {
      lockReported = true;
      engine::Log::Warning("Preference database " + location_ + " is locked by another program (" + error +
                           "); its values are kept and written once it is free");
    } else if (outcome != Outcome::Locked) {
      engine::Log::Error("Preference database " + location_ + ": cannot store " + std::to_string(batch.size()) +
                         " values: " + error);
    }
    lock.lock();
    writing_ = false;
    // Only a locked batch is queued again, and not when stopping, so that the thread can end.
    retrying = outcome == Outcome::Locked && !stopping_;
    waitingForLock_ = retrying;
    if (retrying) {
      // A newer value of a key replaces the one that waited.
      for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
    }
    if (pending_.empty() || retrying) idle_.notify_all();
  }
}

}  // namespace pizzeria
