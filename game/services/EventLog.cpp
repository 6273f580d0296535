/*
 * Passes event lines from the callers to one writer thread through a queue guarded by _mutex.
 * Append builds the line and wakes the writer, which takes the whole queue and writes it with the
 * mutex released. Two running counts let Flush tell when its lines are through, and Close drains
 * the queue before joining.
 */
#include "game/services/EventLog.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"

namespace pizzeria {
namespace {

// Wall-clock time in UTC with milliseconds: "2026-12-25T21:58:03.120Z".
std::string NowText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part below one second: 1234567 ms leaves 567, printed as ".567".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char withMillis[40];
  std::snprintf(withMillis, sizeof withMillis, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
  return withMillis;
}

}  // namespace

EventLog::~EventLog() { Close(); }

EventLog& EventLog::Shared() {
  static EventLog log;
  return log;
}

void EventLog::Open(const std::filesystem::path& folder, std::uintmax_t rotateBytes) {
  // The old writer must be gone before the paths change, because WriteBatch reads them without the
  // lock.
  Close();
  std::lock_guard lock(_mutex);
  _file = folder / fileName;
  _rotatedFile = folder / rotatedFileName;
  _rotateBytes = rotateBytes;
  _stopping = false;
  _failed = false;
  _writer = std::thread(&EventLog::WriteLoop, this);
}

void EventLog::Close() {
  if (!_writer.joinable()) return;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _writer.join();
}

void EventLog::Append(std::string_view service, std::string_view name, nlohmann::json parameters) {
  if (!parameters.is_object()) parameters = nlohmann::json::object();
  nlohmann::json line = {{"time", NowText()}, {"service", service}, {"name", name}, {"parameters", parameters}};
  // Event names and values come from the game; replace rather than throw on bad text.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  {
    std::lock_guard lock(_mutex);
    // Once stopping is set nothing more is queued, so the writer's last pass can empty the queue
    // for good.
    if (!_writer.joinable() || _stopping) return;
    _queue.push_back(std::move(text));
    ++_queuedCount;
  }
  _wake.notify_one();
}

void EventLog::Flush() {
  std::unique_lock lock(_mutex);
  if (!_writer.joinable()) return;
  // Lines queued after this point are not waited for. With 5 queued and 3 written, the wait ends
  // at 5, or earlier if writing has failed.
  const std::uint64_t target = _queuedCount;
  _written.wait(lock, [&] { return _writtenCount >= target || _failed; });
}

void EventLog::WriteLoop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
    std::deque<std::string> batch;
    batch.swap(_queue);
    // Read together with the swap: a stop that arrives during the write is seen on the next pass,
    // not missed.
    const bool stopping = _stopping;
    lock.unlock();
    WriteBatch(batch);
    lock.lock();
    // Counted even when the batch was not written, so the count keeps pace with _queuedCount.
    _writtenCount += batch.size();
    _written.notify_all();
    if (stopping && _queue.empty()) return;
  }
}

void EventLog::WriteBatch(std::deque<std::string>& batch) {
  if (batch.empty() || _failed) return;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::exists(_file, error) ? std::filesystem::file_size(_file, error) : 0;
  // Checked once per batch, before writing, so a file can pass the bound by up to one batch. If
  // the move fails, lines go on into the same file.
  if (!error && size >= _rotateBytes) {
    std::filesystem::rename(_file, _rotatedFile, error);
    if (error) engine::Log::Warning("cannot rotate " + _file.string() + ": " + error.message());
  }
  std::ofstream out(_file, std::ios::binary | std::ios::app);
  for (const std::string& line : batch) out << line << '\n';
  out.flush();
  if (!out) {
    // One message for the run; the game goes on without its event log.
    engine::Log::Warning("cannot write the event log " + _file.string() + "; events are no longer written");
    _failed = true;
  }
}

}  // namespace pizzeria
