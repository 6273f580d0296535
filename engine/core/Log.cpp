/*
 * Sends each line either to the installed sink or to standard error, with one mutex guarding both
 * the sink and the writing. The error count and minimum level are atomics, so they can be read or
 * set without that lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Function-local statics are built on first use, so logging from another file's static initializer
// still finds them ready.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::atomic<int> errorCount{0};
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Message)};

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Message: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // Counted before the sink and the level are looked at, so captured errors count too.
  if (level == LogLevel::Error) ++errorCount;
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    // The sink gets every level, as the minimum applies only to standard error. It runs with the
    // mutex held, so it must not log or call SetSink itself.
    CurrentSink()(level, text);
    return;
  }
  if (static_cast<int>(level) < minimumLevel) return;
  // A string_view need not end in a zero byte, hence the explicit length.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = static_cast<int>(level); }

int Log::ErrorCount() { return errorCount; }

}  // namespace engine
