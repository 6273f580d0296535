#include "game/boot/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWriter.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/FramePacer.h"
#include "game/boot/Protector.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/StorageBoot.h"
#include "game/services/LocalServices.h"

namespace pizzeria {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// The time before a frame's beat that a step of the driver's warm-up needs.
constexpr std::chrono::milliseconds kWarmUpRoom{10};

std::atomic<bool> stopSignalled{false};

void OnStopSignal(int) { stopSignalled = true; }

// ---- scenes: the first scene, the inspector dump ----------------------------------------

constexpr const char* kBootSceneName = "start";
// A scene or configuration file of the assets folder that cannot be read.
constexpr int kBadAssetExitStatus = 3;
// An error that reached the frame loop itself.
constexpr int kFailedRunExitStatus = 4;

// Opens one scene at once; null (with its errors logged, naming the file and the
// place) when it cannot be read.
engine::Scene* OpenScene(engine::Engine& engine, const std::string& name, engine::LoadSceneMode mode) {
  std::vector<engine::SceneError> errors;
  engine::Scene* scene = engine.System<engine::SceneManager>().LoadScene(name, mode, &errors);
  if (!scene) {
    engine::Log::Error("the scene \"" + name + "\" cannot be opened (" + std::to_string(errors.size()) +
                       (errors.size() == 1 ? " error" : " errors") + ")");
  }
  return scene;
}

// A run that opens its own scene still has the services that outlive the shops: the
// start scene is opened for them, its start screen is dropped at once (the objects
// that keep themselves alive have left it when they woke) and the services start
// without the boot's shop.
bool OpenServicesOfBootScene(engine::Engine& engine) {
  engine::Scene* boot = OpenScene(engine, kBootSceneName, engine::LoadSceneMode::Single);
  if (!boot) return false;
  std::vector<engine::GameObject*> screen;
  for (const auto& root : boot->roots()) screen.push_back(root.get());
  for (engine::GameObject* object : screen) engine.DestroyImmediate(*object);
  if (Protector::Instance) Protector::Instance->StartServicesOnly();
  return true;
}

// Sets the assets folder and reads its engine settings: the layers that meet and the
// navigation agents and areas. An assets folder without them keeps the engine's
// defaults; a settings file that is there but cannot be read stops the start (its
// error, naming the file and the place, is logged).
bool ConfigureEngine(engine::Engine& engine, const LaunchOptions& options) {
  engine.System<engine::Resources>().SetRoot(options.assetsDir.empty()
                                                 ? engine::Resources::DefaultRoot(PIZZERIA_SOURCE_ASSETS, "pizzeria")
                                                 : std::filesystem::path(options.assetsDir));
  const std::filesystem::path config = engine.System<engine::Resources>().folder().root() / "config";
  const auto unreadable = [](const std::filesystem::path& file) {
    engine::Log::Error("the game does not start: " + file.string() + " cannot be used");
    return false;
  };
  if (std::filesystem::exists(config / "physics.json") &&
      !engine.System<engine::PhysicsWorld>().LoadSettings(config / "physics.json")) {
    return unreadable(config / "physics.json");
  }
  if (std::filesystem::exists(config / "navigation.json") &&
      !engine.System<engine::NavigationWorld>().LoadSettings(config / "navigation.json")) {
    return unreadable(config / "navigation.json");
  }
  return true;
}

// Opens the boot scene, or --scene NAME after the boot scene's services when the
// assets folder has a boot scene.
bool OpenFirstScene(engine::Engine& engine, const LaunchOptions& options) {
  auto& resources = engine.System<engine::Resources>();
  // The outside services' settings and the event log, before the boot scene's services wake.
  LocalServices::Configure(engine);
  if (options.scene.empty() || options.scene == kBootSceneName) {
    return OpenScene(engine, kBootSceneName, engine::LoadSceneMode::Single) != nullptr;
  }
  const bool hasBootScene = resources.Exists("scenes/" + std::string(kBootSceneName) + ".json");
  if (hasBootScene && !OpenServicesOfBootScene(engine)) return false;
  engine::Scene* scene = OpenScene(engine, options.scene, engine::LoadSceneMode::Single);
  if (!scene) return false;
  // Customers and cars walk on the meshes of the scene's floors.
  engine.System<engine::NavigationWorld>().Build(*scene);
  return true;
}

// Writes every loaded scene with every registered field (--dump FILE --at S).
bool WriteSceneDump(const engine::Engine& engine, const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::SceneWriter::WriteDump(engine).dump(2) << "\n";
  out.close();
  if (!out) {
    engine::Log::Error("cannot write the scene dump to " + file);
    return false;
  }
  engine::Log::Message("scene tree written to " + file);
  return true;
}

// ---- front end: window, renderer, sound ---------------------------------------------------

#ifndef PIZZERIA_GENERATED_IMAGES
#define PIZZERIA_GENERATED_IMAGES ""
#endif

// A screenshot of a headless run is drawn on SDL's offscreen driver: OpenGL on the
// software renderer, no window shown, no sound device.
engine::FrontEndSettings FrontEndSettingsFor(const LaunchOptions& options) {
  engine::FrontEndSettings settings;
  settings.offscreen = options.headless;
  settings.audio = !options.headless;
  settings.window.vsync = !options.fast;
  settings.generatedImages = PIZZERIA_GENERATED_IMAGES;
  return settings;
}

}  // namespace

GameApp::GameApp(LaunchOptions options)
    : started_(std::chrono::steady_clock::now()),
      options_(std::move(options)),
      engine_(std::make_unique<engine::Engine>(options_.seed.value_or(0x5eed))) {}

GameApp::~GameApp() = default;

bool GameApp::Setup() {
  // --- data folder and boot step -------------------------------------------------
  // The save file's boot step runs here, before anything reads the file.
  if (!StorageBoot::Run(options_.dataDir)) {
    exitStatus_ = 1;
    return false;
  }
  // From here on the save file is written on a thread of its own; Run waits for it.
  DatabaseController::SetBackgroundWrites(true);

  // --- scripted input: --input FILE --------------------------------------------------
  // The script feeds the input model frame by frame from the first frame on; like an
  // autoplay run, a scripted run checks the item rule on every frame (breaches are logged).
  if (!options_.input.empty()) {
    engine_->System<ItemInvariantCheck>().SetEnabled(true);
    std::string error;
    auto script = engine::InputScript::Load(options_.input, error);
    if (!script) {
      engine::Log::Error(error);
      exitStatus_ = 1;
      return false;
    }
    engine::InputScriptPlayer::Attach(*engine_, std::move(*script));
  }

  // --- autoplay: --autoplay, --report FILE ----------------------------------------------
  // The bot steers the joystick from the first frame on; the item rule is checked
  // on every frame of its run.
  if (!options_.report.empty() && !options_.autoplay) {
    engine::Log::Error("--report writes the autoplay report: it needs --autoplay");
    exitStatus_ = 1;
    return false;
  }
  if (options_.autoplay) {
    if (!options_.input.empty()) {
      engine::Log::Error("--autoplay and --input both steer the joystick: give one of them");
      exitStatus_ = 1;
      return false;
    }
    engine_->System<ItemInvariantCheck>().SetEnabled(true);
    engine_->System<AutoplayBot>().SetEnabled(true);
  }
  Protector::askAgeQuestion = !options_.autoplay;

  // --- language: --lang CODE ---------------------------------------------------------
  // Wins over the device's language; the localization controller reads it when the
  // boot scene creates it.
  LocalizationController::SetLanguageOverride(options_.lang);

  // --- front end: window, renderer, sound -----------------------------------------------
  // Before the first scene wakes, so that its components see the real screen.
  if (!OpenFrontEnd()) {
    exitStatus_ = 1;
    return false;
  }

  // --- opening the first scene ------------------------------------------------------
  // The engine's settings, then the boot scene or --scene NAME; a settings file or a
  // scene that cannot be read stops the run.
  if (!ConfigureEngine(*engine_, options_) || !OpenFirstScene(*engine_, options_)) {
    exitStatus_ = kBadAssetExitStatus;
    return false;
  }
  LocalServices::Start(*engine_);
  // The shaders are built while the start-up is still loading, not in the first frame.
  if (frontEnd_) frontEnd_->WarmUp();

  return true;
}

bool GameApp::OpenFrontEnd() {
  // Headless runs draw nothing, unless they are asked for a screenshot.
  if (options_.headless && options_.screenshot.empty()) {
    engine_->System<engine::RenderWorld>().SetParticlesDrawn(false);
    engine_->System<engine::RenderWorld>().SetVideosDrawn(false);
    return true;
  }
  std::string error;
  frontEnd_ = engine::FrontEnd::Open(*engine_, FrontEndSettingsFor(options_), error);
  if (frontEnd_) return true;
  engine::Log::Error("the game cannot be shown: " + error +
                     (options_.headless ? "" : " (--headless runs without a window)"));
  return false;
}

void GameApp::RunTimedTools() {
  // --- tools at a game time: --dump and --screenshot at --at S ----------------------
  if (atToolsDone_ || !options_.at || engine_->time().time() + 1e-9 < *options_.at) return;
  atToolsDone_ = true;
  if (!options_.dump.empty() && !WriteSceneDump(*engine_, options_.dump)) exitStatus_ = 1;
  if (!options_.screenshot.empty() && frontEnd_) {
    std::string error;
    if (frontEnd_->SaveScreenshot(options_.screenshot, error)) {
      engine::Log::Message("screenshot written to " + options_.screenshot);
    } else {
      engine::Log::Error("the screenshot " + options_.screenshot + " could not be written: " + error);
      exitStatus_ = 1;
    }
  }
}

void GameApp::RunFrames() {
  // A real-time run works a frame out, finishes its drawing, holds it until its beat
  // and then shows it; a --fast run shows every frame as soon as it is drawn.
  using Clock = FramePacer::Clock;
  FramePacer pacer(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime)),
                   frontEnd_ && frontEnd_->window().vsync());
  while (!engine_->quitRequested() && !stopSignalled) {
    if (options_.seconds && engine_->time().time() + 1e-9 >= *options_.seconds) break;
    // --- per-frame input: scripted input file, autoplay ------------------------------
    if (frontEnd_) frontEnd_->BeginFrame();  // the window's events: touches, keys, closing
    engine_->RunFrame(options_.fast ? kFrameTime : pacer.BeginFrame(Clock::now()));
    RunTimedTools();
    if (!options_.fast) {
      // The software rasteriser draws on its own threads: what is left of the frame's
      // drawing is done before the wait, so that the swap itself is short and on the beat.
      if (frontEnd_) frontEnd_->FinishDrawing();
      // While a frame waits for its beat, the driver builds its code for the states that
      // scenes opened later draw with, one step at a time, as long as a step still fits.
      while (warmingUp_ && frontEnd_ && Clock::now() + kWarmUpRoom < pacer.showAt()) {
        warmingUp_ = frontEnd_->WarmUpStates();
      }
      std::this_thread::sleep_until(pacer.showAt());
    }
    if (frontEnd_) {
      const auto swapBegan = Clock::now();
      frontEnd_->Present();
      pacer.Shown(swapBegan, Clock::now());
    }
    if (frontEnd_ && !firstFrameShown_) {
      // How long the player looks at nothing: from start-up to the first frame on screen.
      firstFrameShown_ = true;
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
      engine::Log::Message("first frame shown " + std::to_string(waited.count()) + " ms after start");
    }
  }
}

void GameApp::WriteAutoplayReport() {
  auto& bot = engine_->System<AutoplayBot>();
  bot.report().Finish(engine_->time().time(),
                      static_cast<int>(engine_->System<ItemInvariantCheck>().violations().size()));
  const auto summary = bot.report().ToJson();
  engine::Log::Message("autoplay: " + summary["padsBought"].dump() + " pad levels bought, " +
                       summary["itemsSold"].dump() + " items sold, " + summary["finalCoins"].dump() + " coins");
  std::string error;
  if (!options_.report.empty() && !bot.report().Write(options_.report, error)) {
    engine::Log::Error(error);
    exitStatus_ = 1;
  }
}

int GameApp::Run() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // Components and systems keep their errors to themselves; what still reaches this
  // far stops the run with its message, and the run still shuts down as on a clean
  // stop, so that the stores write their last state.
  const auto guarded = [this](const char* stage, auto&& step) {
    try {
      return step();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("the game stopped ") + stage + ": " + e.what());
    } catch (...) {
      engine::Log::Error(std::string("the game stopped ") + stage + ": unknown error");
    }
    exitStatus_ = kFailedRunExitStatus;
    return false;
  };
  if (!guarded("while starting", [this] { return Setup(); })) {
    DatabaseController::SetBackgroundWrites(false);
    return exitStatus_ != 0 ? exitStatus_ : 1;
  }
  guarded("in its frame loop", [this] {
    RunFrames();
    return true;
  });
  // --- autoplay report: --report FILE ---------------------------------------------------
  if (options_.autoplay) {
    guarded("writing its report", [this] {
      WriteAutoplayReport();
      return true;
    });
  }
  frontEnd_.reset();
  // Destroying the engine runs every component's OnDisable and OnDestroy, which is
  // where stores write their last state; then the writer puts it on the disk.
  engine_.reset();
  DatabaseController::SetBackgroundWrites(false);
  LocalServices::Stop();
  return exitStatus_;
}

}  // namespace pizzeria
