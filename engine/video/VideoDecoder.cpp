#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

using OpenFunction = VideoDecoder* (*)(const std::filesystem::path&, std::string&);

constexpr const char* kLibrary = "libengine_video.so";

// The decoder library sits beside the engine's own; it stays loaded until the end.
OpenFunction LoadDecoder(std::string& failure) {
  Dl_info self{};
  std::filesystem::path library = kLibrary;
  if (dladdr(reinterpret_cast<void*>(&LoadDecoder), &self) && self.dli_fname) {
    library = std::filesystem::path(self.dli_fname).parent_path() / kLibrary;
  }
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    failure = "the video decoder library " + library.string() + " cannot be loaded: " + (why ? why : "?");
    return nullptr;
  }
  auto open = reinterpret_cast<OpenFunction>(dlsym(handle, "EngineOpenFfmpegVideo"));
  if (!open) failure = "the video decoder library " + library.string() + " has no decoder";
  return open;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
  static std::once_flag loaded;
  static OpenFunction open = nullptr;
  static std::string failure;
  std::call_once(loaded, [] { open = LoadDecoder(failure); });
  if (!open) {
    error = file.string() + ": " + failure;
    return nullptr;
  }
  return std::unique_ptr<VideoDecoder>(open(file, error));
}

}  // namespace engine
