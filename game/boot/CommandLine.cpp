/*
 * Turns argv into a Result that tells the caller to run the game or to stop with a message. CLI11
 * writes the options straight into the result's LaunchOptions, so a field whose option is absent
 * keeps its default. Nothing is printed here: help, version and errors come back as an outcome
 * with its text.
 */
#include "game/boot/CommandLine.h"

#include <CLI/CLI.hpp>

#include "game/persistence/DatabaseController.h"

namespace pizzeria {

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  Result result;
  LaunchOptions& o = result.options;

  CLI::App app{"Pizzeria: run a pizza restaurant, build it up shop by shop.", "pizzeria"};
  app.add_option("--data-dir", o.dataDir,
                 "Folder of the save file and preferences (default: the per-user data folder)");
  // The check runs inside parse, so a missing folder ends as a ParseError; --data-dir has no check
  // and passes even if its folder does not exist.
  app.add_option("--assets", o.assetsDir, "Folder of the game's assets (default: the one shipped with the game)")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--headless", o.headless, "No window and no audio device; everything else runs");
  app.add_option("--seconds", o.seconds, "Stop cleanly after this many seconds of game time")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--fast", o.fast, "Do not wait for real time between frames (each frame is 1/60 s)");
  app.add_option("--seed", o.seed, "Seed of every random draw, for reproducible runs");
  app.add_option("--scene", o.scene, "Open this scene directly after the boot step");
  app.add_option("--lang", o.lang, "Use this language code instead of the device's");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the screen at the game time given by --at");
  app.add_option("--dump", o.dump, "Write the live scene tree as JSON at the game time given by --at");
  app.add_option("--at", o.at, "Game time in seconds for --screenshot and --dump")->check(CLI::NonNegativeNumber);
  app.add_option("--input", o.input, "Scripted input file of timed touches, moves, releases and keys")
      ->check(CLI::ExistingFile);
  app.add_flag("--autoplay", o.autoplay, "Let the autoplay bot play through the input model");
  app.add_option("--report", o.report, "Write the autoplay report (JSON) to this file");
  app.set_version_flag("--version", std::string(DatabaseController::dataVersionAsText),
                       "Print the game's version and stop");

  // CallForVersion and CallForHelp derive from ParseError, so their handlers must stay ahead of
  // it, or --version and --help would end as failures.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    result.outcome = Outcome::ExitSuccess;
    result.message = std::string(DatabaseController::dataVersionAsText) + "\n";
    return result;
  } catch (const CLI::CallForHelp&) {
    result.outcome = Outcome::ExitSuccess;
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.outcome = Outcome::ExitFailure;
    result.message = std::string(e.what()) + "\n\n" + app.help();
    return result;
  }
  // Tests whether --at was given, not its value: --dump f --at 0 passes, --dump f alone fails, and
  // --at alone is accepted.
  if ((!o.screenshot.empty() || !o.dump.empty()) && !o.at) {
    result.outcome = Outcome::ExitFailure;
    result.message = "--screenshot and --dump need --at S (the game time to take them at)\n\n" + app.help();
    return result;
  }
  return result;
}

}  // namespace pizzeria
