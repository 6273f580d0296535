/*
 * Brings up SDL, the window, the renderer and sound in dependency order, and plugs their real
 * implementations into the engine's systems. Open builds a partly filled FrontEnd step by step; on
 * failure it returns null and the destructor takes down whatever was reached. That is why the
 * members are tested for null throughout. In each frame, BeginFrame handles events and sets the
 * output area, drawing follows, and Present saves a requested screenshot before swapping buffers.
 */
#include "engine/platform/FrontEnd.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/platform/LoadedLibraries.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlRumbleDevice.h"
#include "engine/platform/SdlRuntime.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowDeviceFacts.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/text/TtfTextMeasurer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The sound device being opened on an SDL thread (SDL frees what such a thread keeps,
// its error text, when it ends).
struct AudioOpening {
  SDL_Thread* thread = nullptr;
  std::unique_ptr<SdlAudioBackend> backend;
  // Written on the opening thread and read by Open only after Wait, so neither this nor the
  // backend needs a lock.
  std::string error;
  void Wait() {
    if (thread) SDL_WaitThread(thread, nullptr);
    // Clearing the pointer makes a second Wait harmless: the deleter calls it again after Open
    // already has.
    thread = nullptr;
  }
};

int OpenAudio(void* data) {
  auto* opening = static_cast<AudioOpening*>(data);
  opening->backend = SdlAudioBackend::Open(opening->error);
  return 0;
}

// A start that fails half-way still waits for the thread before SDL stops.
struct WaitForAudio {
  // Deleting the opening also closes a backend that nobody took over.
  void operator()(AudioOpening* opening) const {
    opening->Wait();
    delete opening;
  }
};

}  // namespace

FrontEnd::FrontEnd(Engine& engine) : engine_(engine) {}

std::unique_ptr<FrontEnd> FrontEnd::Open(Engine& engine, const FrontEndSettings& settings, std::string& error) {
  std::unique_ptr<FrontEnd> front(new FrontEnd(engine));
  front->sdl_ = SdlRuntime::Start(SdlRuntime::Settings{settings.offscreen}, error);
  if (!front->sdl_) return nullptr;
  // The sound device takes as long to open as the window and its OpenGL context (a
  // tenth of a second when there is none), so it opens on a thread of its own
  // meanwhile; only the audio subsystem is started there.
  std::unique_ptr<AudioOpening, WaitForAudio> audio;
  if (settings.audio) {
    // Locals are destroyed in reverse order, so on an early return this one goes before `front`,
    // whose destructor stops SDL.
    audio.reset(new AudioOpening());
    audio->thread = SDL_CreateThread(OpenAudio, "audio-open", audio.get());
    // Without a thread the device opens right here, and the later Wait finds nothing to wait for.
    if (!audio->thread) OpenAudio(audio.get());
  }
  WindowSettings windowSettings = settings.window;
  if (settings.offscreen) windowSettings.hidden = true;
  front->window_ = Window::Open(windowSettings, error);
  if (!front->window_) return nullptr;

  engine.System<DeviceFactsSystem>().Install(std::make_unique<WindowDeviceFacts>(*front->window_));
  front->renderer_ = &engine.System<GlRenderer>();
  if (!front->renderer_->Initialise(GlRenderer::Settings{settings.generatedImages}, error)) {
    // The renderer is an engine system and outlives this object, so it is shut down by hand;
    // clearing the pointer keeps the destructor from doing it again.
    front->renderer_->Shutdown();
    front->renderer_ = nullptr;
    return nullptr;
  }
  engine.System<UiSystem>().SetTextMeasurer(std::make_unique<TtfTextMeasurer>(front->renderer_->fonts()));

  if (audio) {
    // The backend and the error text may be read only once the thread has ended.
    audio->Wait();
    if (audio->backend) {
      engine.System<AudioSystem>().SetBackend(std::move(audio->backend));
      front->hasSound_ = true;
    } else {
      Log::Message("no sound device (" + audio->error + "): the game plays without sound");
    }
    audio.reset();
  }
  // Runs after the window, renderer and sound device have opened, so that the libraries they
  // brought in are already loaded.
  LoadedLibraries::KeepAll();
  front->events_ = std::make_unique<SdlEventPump>(engine, front->window_.get());
  // Vibration goes to the controller the event pump keeps open, when there is one.
  engine.System<Rumble>().Install(
      std::make_unique<SdlRumbleDevice>([pump = front->events_.get()] { return pump->controller(); }));
  Log::Message("drawing with " + front->window_->glRenderer() + ", OpenGL " + front->window_->glVersion() + " (" +
               front->sdl_->videoDriver() + ")");
  // Gives the renderer its output area before the first frame, so that WarmUp can already draw
  // with it.
  front->BeginFrame();
  return front;
}

FrontEnd::~FrontEnd() {
  // The engine's systems are looked up with FindSystem, as they may be gone by now; sound is reset
  // only if this object installed it.
  if (auto* audio = engine_.FindSystem<AudioSystem>(); audio && hasSound_) audio->SetBackend(nullptr);
  if (auto* ui = engine_.FindSystem<UiSystem>()) ui->SetTextMeasurer(nullptr);
  // The screen size must be read while the window still exists, since the installed facts refer to
  // it.
  if (auto* device = engine_.FindSystem<DeviceFactsSystem>(); device && window_) {
    // Whatever runs after the window is gone still sees a screen of the same size.
    const glm::ivec2 size = device->facts().screenSize();
    auto headless = std::make_unique<DeviceFactsHeadless>();
    headless->SetScreenSize(size);
    device->Install(std::move(headless));
  }
  if (renderer_) renderer_->Shutdown();
  // The rumble device holds a plain pointer to the event pump, so it has to be removed before the
  // pump is freed.
  if (auto* rumble = engine_.FindSystem<Rumble>(); rumble && events_) rumble->Install(nullptr);
  // The pump was given a pointer to the window, and the window needs SDL, so they go in this
  // order.
  events_.reset();
  window_.reset();
  sdl_.reset();
}

void FrontEnd::BeginFrame() {
  // Events come first, so that a resize they bring reaches the renderer in the same frame.
  if (events_) events_->Pump();
  if (renderer_ && window_) renderer_->SetOutput(window_->drawableSize(), window_->gameViewport());
}

void FrontEnd::FinishDrawing() {
  if (window_) window_->FinishDrawing();
}

void FrontEnd::Present() {
  // The picture is taken before the swap, because the contents of the back buffer are undefined
  // afterwards.
  if (events_ && events_->TakeScreenshotRequest()) {
    const std::filesystem::path folder =
        DataFolder::current().empty() ? std::filesystem::current_path() : DataFolder::current();
    const std::filesystem::path file = ScreenshotName(folder);
    std::string error;
    if (SaveScreenshot(file, error))
      Log::Message("screenshot written to " + file.string());
    else
      Log::Error("the screenshot " + file.string() + " could not be written: " + error);
  }
  if (window_) window_->SwapBuffers();
}

void FrontEnd::WarmUp() {
  if (renderer_) renderer_->WarmUp();
}

// Without a renderer this returns false at once, which ends a caller's loop.
bool FrontEnd::WarmUpStates() { return renderer_ && renderer_->WarmUpStates(); }

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  if (!renderer_ || !renderer_->ready()) {
    error = "nothing is drawn";
    return false;
  }
  return renderer_->ReadScreen().SavePng(file.string(), error);
}

std::filesystem::path FrontEnd::ScreenshotName(const std::filesystem::path& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The formatted stamp takes 15 characters and its terminator, well within the buffer.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / (std::string("screenshot-") + stamp + ".png");
  std::error_code error;
  // The stamp counts whole seconds, so a second picture within one second gets "-2" and a third
  // "-3". If the folder cannot be examined, exists() returns false instead of throwing, the loop
  // ends, and the problem shows when the file is saved.
  for (int n = 2; std::filesystem::exists(file, error); ++n) {
    file = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
  }
  return file;
}

}  // namespace engine
