/*
 * Builds and runs the game only when the command line asks for a run; otherwise prints the
 * parser's message and exits, with 0 on standard output or 2 on standard error.
 */
#include <iostream>

#include "game/boot/CommandLine.h"
#include "game/boot/GameApp.h"

int main(int argc, char** argv) {
  const auto parsed = pizzeria::CommandLine::Parse(argc, argv);
  switch (parsed.outcome) {
    case pizzeria::CommandLine::Outcome::ExitSuccess: std::cout << parsed.message; return 0;
    case pizzeria::CommandLine::Outcome::ExitFailure: std::cerr << parsed.message; return 2;
    case pizzeria::CommandLine::Outcome::Run: break;
  }
  pizzeria::GameApp app(parsed.options);
  return app.Run();
}
