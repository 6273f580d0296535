#pragma once

#include "engine/core/Log.h"

// The readers log what they refuse; a fuzzer run would drown in it.
inline void SilenceLog() {
  static const bool silenced = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;
}
