#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Message, Warning, Error };

// The debug log with its three levels. Lines go to standard error unless a sink
// has been installed (tests capture lines this way).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Message(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installs a sink and returns the previous one; an empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped (the game's --quiet runs keep warnings and errors).
  static void SetMinimumLevel(LogLevel level);

  static int ErrorCount();
};

}  // namespace engine
