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
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWriter.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/StorageBoot.h"
#include "game/services/LocalServices.h"

namespace pizzeria {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

std::atomic<bool> stopSignalled{false};

void OnStopSignal(int) { stopSignalled = true; }

// ---- scenes: the first scene, the inspector dump ----------------------------------------

constexpr const char* kBootSceneName = "start";
constexpr const char* kFirstShopName = "level-1";
constexpr int kBadSceneExitStatus = 3;

// Sets the assets folder and opens the boot scene or --scene NAME; without a boot
// scene, the shop saved in "activeScene".
bool OpenFirstScene(engine::Engine& engine, const LaunchOptions& options) {
  engine.System<engine::Resources>().SetRoot(options.assetsDir.empty()
                                                 ? engine::Resources::DefaultRoot(PIZZERIA_SOURCE_ASSETS)
                                                 : std::filesystem::path(options.assetsDir));
  auto& scenes = engine.System<engine::SceneManager>();
  auto& resources = engine.System<engine::Resources>();
  const auto sceneExists = [&resources](const std::string& scene) {
    return resources.Exists("scenes/" + scene + ".json");
  };
  // The layers that meet and the navigation agents and areas of the assets folder;
  // an assets folder without them keeps the engine's defaults.
  const std::filesystem::path config = resources.folder().root() / "config";
  if (std::filesystem::exists(config / "physics.json")) {
    engine.System<engine::PhysicsWorld>().LoadSettings(config / "physics.json");
  }
  if (std::filesystem::exists(config / "navigation.json")) {
    engine.System<engine::NavigationWorld>().LoadSettings(config / "navigation.json");
  }
  std::string name = options.scene.empty() ? std::string(kBootSceneName) : options.scene;
  if (options.scene.empty() && !sceneExists(name)) {
    // Until the boot scene ships, a plain run opens the shop the save names, as the
    // boot scene would once it has started the services.
    const std::string saved = DatabaseController::GetDataFromLocal<std::string>("activeScene");
    name = saved.starts_with("level-") && sceneExists(saved) ? saved : std::string(kFirstShopName);
    if (!sceneExists(name)) {
      engine::Log::Warning("no boot scene (scenes/" + std::string(kBootSceneName) + ".json) and no shop scene in " +
                           resources.folder().root().string() + ": starting empty");
      engine.CreateScene(name);
      return true;
    }
  }
  std::vector<engine::SceneError> errors;
  if (engine::Scene* scene = scenes.LoadScene(name, engine::LoadSceneMode::Single, &errors)) {
    // Customers and cars walk on the meshes of the scene's floors.
    engine.System<engine::NavigationWorld>().Build(*scene);
    return true;
  }
  engine::Log::Error("the scene \"" + name + "\" cannot be opened (" + std::to_string(errors.size()) +
                     (errors.size() == 1 ? " error" : " errors") + ")");
  return false;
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
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(options_.seed.value_or(0x5eed))) {}

GameApp::~GameApp() = default;

bool GameApp::Setup() {
  // --- data folder and boot step -------------------------------------------------
  // The save file's boot step runs here, before anything reads the file.
  if (!StorageBoot::Run(options_.dataDir)) {
    exitStatus_ = 1;
    return false;
  }

  // --- scripted input: --input FILE --------------------------------------------------
  // The script feeds the input model frame by frame from the first frame on.
  if (!options_.input.empty()) {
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
  // The boot scene or --scene NAME; a scene that cannot be read stops the run.
  if (!OpenFirstScene(*engine_, options_)) {
    exitStatus_ = kBadSceneExitStatus;
    return false;
  }
  LocalServices::Start(*engine_);

  return true;
}

bool GameApp::OpenFrontEnd() {
  // Headless runs draw nothing, unless they are asked for a screenshot.
  if (options_.headless && options_.screenshot.empty()) return true;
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
    if (frontEnd_) frontEnd_->BeginFrame();  // the window's events: touches, keys, closing
    engine_->RunFrame(NextFrameDelta());
    RunTimedTools();
    if (frontEnd_) frontEnd_->Present();
  }
}

int GameApp::Run() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  if (!Setup()) return exitStatus_ != 0 ? exitStatus_ : 1;
  RunFrames();
  // --- autoplay report: --report FILE ---------------------------------------------------
  if (options_.autoplay) {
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
  frontEnd_.reset();
  // Destroying the engine runs every component's OnDisable and OnDestroy, which is
  // where stores write their last state.
  engine_.reset();
  LocalServices::Stop();
  return exitStatus_;
}

}  // namespace pizzeria
