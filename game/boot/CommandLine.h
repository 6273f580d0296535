#pragma once

#include <string>

#include "game/boot/LaunchOptions.h"

namespace pizzeria {

// Reads the command line into launch options.
class CommandLine {
 public:
  enum class Outcome { Run, ExitSuccess, ExitFailure };

  struct Result {
    Outcome outcome = Outcome::Run;
    LaunchOptions options;
    std::string message;  // usage or help text, or what was wrong
  };

  static Result Parse(int argc, const char* const* argv);
};

}  // namespace pizzeria
