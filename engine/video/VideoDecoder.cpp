#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/AddressSanitizer.h"
#include "engine/video/LoadedVideoDecoder.h"

namespace engine {
namespace {

using OpenFunction = VideoDecoder* (*)(const std::filesystem::path&, std::string&);

constexpr const char* kLibrary = "libengine_video.so";

// The decoder library sits beside the engine's own. It stays loaded while a decoder of
// it is open and no longer (FFmpeg with it: about 14 MB of code and tables): a game
// plays its intro at the start and may not play another video all session.
std::shared_ptr<void> LoadLibrary(std::string& failure) {
  static std::mutex mutex;
  static std::weak_ptr<void> loaded;
  const std::lock_guard lock(mutex);
  if (std::shared_ptr<void> library = loaded.lock()) return library;
  Dl_info self{};
  std::filesystem::path file = kLibrary;
  if (dladdr(reinterpret_cast<void*>(&LoadLibrary), &self) && self.dli_fname) {
    file = std::filesystem::path(self.dli_fname).parent_path() / kLibrary;
  }
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    failure = "the video decoder library " + file.string() + " cannot be loaded: " + (why ? why : "?");
    return nullptr;
  }
  if (!dlsym(handle, "EngineOpenFfmpegVideo")) {
    failure = "the video decoder library " + file.string() + " has no decoder";
    dlclose(handle);
    return nullptr;
  }
#if ENGINE_ADDRESS_SANITIZER
  // librsvg (FFmpeg's SVG decoder) leaves 12 KB behind each time it is unloaded; the
  // leak checker would report it, from a library it can no longer name. Sanitizer
  // builds keep that one loaded; elsewhere the 12 KB a video are not worth 3 MB kept.
  dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
  std::shared_ptr<void> library(handle, [](void* h) { dlclose(h); });
  loaded = library;
  return library;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
  std::string failure;
  std::shared_ptr<void> library = LoadLibrary(failure);
  if (!library) {
    error = file.string() + ": " + failure;
    return nullptr;
  }
  auto open = reinterpret_cast<OpenFunction>(dlsym(library.get(), "EngineOpenFfmpegVideo"));
  std::unique_ptr<VideoDecoder> decoder(open(file, error));
  if (!decoder) return nullptr;
  return std::make_unique<LoadedVideoDecoder>(std::move(library), std::move(decoder));
}

}  // namespace engine
