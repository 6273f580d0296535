#include "game/boot/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace pizzeria {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

std::atomic<bool> stopSignalled{false};

void OnStopSignal(int) { stopSignalled = true; }

}  // namespace

GameApp::GameApp(LaunchOptions options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(options_.seed.value_or(0x5eed))) {}

GameApp::~GameApp() = default;

bool GameApp::Setup() {
  // --- data folder and boot step -------------------------------------------------
  // (the save file's boot step runs here, before anything reads the file)

  // --- opening the first scene ------------------------------------------------------
  // (the boot scene or --scene NAME; a scene that cannot be read stops the run)

  return true;
}

void GameApp::RunTimedTools() {
  // --- tools at a game time: --dump and --screenshot at --at S ----------------------
  if (atToolsDone_ || !options_.at || engine_->time().time() + 1e-9 < *options_.at) return;
  atToolsDone_ = true;
}

double GameApp::NextFrameDelta() {
  if (options_.fast) return kFrameTime;
  // Real time: wait for the frame's slot, then report how long the frame really took.
  using Clock = std::chrono::steady_clock;
  const auto target =
      lastFrame_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
  std::this_thread::sleep_until(target);
  const auto now = Clock::now();
  const double delta = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return delta;
}

void GameApp::RunFrames() {
  lastFrame_ = std::chrono::steady_clock::now();
  while (!engine_->quitRequested() && !stopSignalled) {
    if (options_.seconds && engine_->time().time() + 1e-9 >= *options_.seconds) break;
    // --- per-frame input: scripted input file, autoplay ------------------------------
    engine_->RunFrame(NextFrameDelta());
    RunTimedTools();
  }
}

int GameApp::Run() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  if (!Setup()) return exitStatus_ != 0 ? exitStatus_ : 1;
  RunFrames();
  // Destroying the engine runs every component's OnDisable and OnDestroy, which is
  // where stores write their last state.
  engine_.reset();
  return exitStatus_;
}

}  // namespace pizzeria
