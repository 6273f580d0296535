#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

// The run's sound: the backend that plays (a NullAudioBackend until the
// application installs a real one) and the clips, loaded by path on first use
// through the clip loader (by default the assets folder's Resources) and kept for
// the whole run.
class AudioSystem : public EngineSystem {
 public:
  // The bytes of the sound file at a path, or nullopt when there is none.
  using ClipLoader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  // Install before anything plays: loaded clips are forgotten.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // An empty loader loads nothing.
  void SetClipLoader(ClipLoader loader) { loader_ = std::move(loader); }

  // The clip at a path, loaded on first use. A clip that cannot be loaded comes
  // back not loaded (it plays nothing); the reason is logged once per path.
  AudioClip LoadClip(const std::string& path);
  // Fills in the handle and length of a clip known by its name; false if it cannot.
  bool Resolve(AudioClip& clip);

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  ClipLoader loader_;
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
