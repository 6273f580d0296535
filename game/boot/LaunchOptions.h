#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pizzeria {

// How this run of the game was asked to start (the command line).
struct LaunchOptions {
  std::string dataDir;            // empty: the per-user data folder
  std::string assetsDir;          // empty: the assets folder found beside the executable
  bool headless = false;          // no window, no audio device
  std::optional<double> seconds;  // stop after this much game time
  bool fast = false;              // no waiting for real time; each frame is 1/60 s
  std::optional<std::uint64_t> seed;
  std::string scene;       // open this scene after the boot step
  std::string lang;        // language code instead of the device's
  std::string screenshot;  // PNG written at game time `at`
  std::string dump;        // scene tree written at game time `at`
  std::optional<double> at;
  std::string input;  // scripted input file
  bool autoplay = false;
  std::string report;  // autoplay report
};

}  // namespace pizzeria
