#pragma once

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/FrontEnd.h"
#include "game/boot/LaunchOptions.h"

namespace pizzeria {

// One run of the game: sets up the data folder and the assets, runs the boot step,
// opens the first scene and drives the frame loop until the game stops.
class GameApp {
 public:
  explicit GameApp(LaunchOptions options);
  ~GameApp();

  // Returns the process exit status: 0 on a clean stop.
  int Run();

  engine::Engine& engine() { return *engine_; }

 private:
  bool Setup();
  bool OpenFrontEnd();
  void RunFrames();
  void RunTimedTools();
  // Logs the autoplay summary and writes --report FILE (a file that cannot be written fails the run).
  void WriteAutoplayReport();

  std::chrono::steady_clock::time_point started_;
  LaunchOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  // The window, renderer and sound; none in headless runs. Declared after the engine
  // so that it goes first: it hands the engine back its headless stand-ins.
  std::unique_ptr<engine::FrontEnd> frontEnd_;
  bool atToolsDone_ = false;
  bool firstFrameShown_ = false;
  // Whether the driver's code for later scenes' states is still being built.
  bool warmingUp_ = true;
  int exitStatus_ = 0;
};

}  // namespace pizzeria
