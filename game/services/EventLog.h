#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

namespace pizzeria {

// The local sink of the analytics, attribution and app-events services: every event
// becomes one JSON line ({"time","service","name","parameters"}) in events.jsonl of
// the data folder. Appending only queues the line; a writer thread writes queued
// lines in batches, so the frame never waits on the disk. When the file grows past
// its bound it is moved to events.1.jsonl (replacing the older one) and a new file
// starts, so the log never holds more than about twice the bound.
class EventLog {
 public:
  static constexpr const char* fileName = "events.jsonl";
  static constexpr const char* rotatedFileName = "events.1.jsonl";
  static constexpr std::uintmax_t defaultRotateBytes = 4u * 1024u * 1024u;

  EventLog() = default;
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Starts writing into `folder`; an open log is closed first.
  void Open(const std::filesystem::path& folder, std::uintmax_t rotateBytes = defaultRotateBytes);
  // Writes what is queued and stops the writer.
  void Close();
  bool isOpen() const { return _writer.joinable(); }

  // Queues one event; dropped while the log is closed.
  void Append(std::string_view service, std::string_view name, nlohmann::json parameters);
  // Waits until every queued line is on disk (tests, shutdown).
  void Flush();

  // The log of this run, opened at start-up in the data folder.
  static EventLog& Shared();

 private:
  void WriteLoop();
  void WriteBatch(std::deque<std::string>& batch);

  std::filesystem::path _file;
  std::filesystem::path _rotatedFile;
  std::uintmax_t _rotateBytes = defaultRotateBytes;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _written;
  std::deque<std::string> _queue;
  std::uint64_t _queuedCount = 0;
  std::uint64_t _writtenCount = 0;
  bool _stopping = false;
  std::atomic<bool> _failed = false;
  std::thread _writer;
};

}  // namespace pizzeria
