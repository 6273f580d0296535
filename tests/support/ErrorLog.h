#pragma once

// Collects the error lines the engine's log writes while it lives, and gives the log
// back its previous sink when it goes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class ErrorLog {
 public:
  ErrorLog() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ErrorLog() { engine::Log::SetSink(std::move(previous_)); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  bool Has(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string All() const {
    std::string all;
    for (const std::string& line : lines) {
      all += line;
      all += '\n';
    }
    return all;
  }

  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

}  // namespace testsupport
