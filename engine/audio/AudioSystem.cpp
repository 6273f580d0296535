/*
 * Owns the sound backend and turns a clip known by path into one with a handle and a length.
 * LoadClip and Resolve take the same route: the loaded clips, then the names that failed, then the
 * loader and the backend's decoder. Either outcome is remembered, so later calls do not read the
 * file again until SetBackend clears both. With no backend given, a silent one records the calls,
 * and the scene dump lists its plays.
 */
#include "engine/audio/AudioSystem.h"

#include <exception>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneWriter.h"

namespace engine {

namespace {
// The record of a run without sound is timed on the game clock.
std::unique_ptr<AudioBackend> SilentBackend(Engine& engine) {
  auto backend = std::make_unique<NullAudioBackend>();
  // The clock keeps a reference to the engine and reads it at each call, so the engine must
  // outlive the backend.
  backend->SetClock([&engine] { return engine.time().time(); });
  return backend;
}

// The inspector dump lists what a run without a sound device would have played.
[[maybe_unused]] const bool dumpsSounds =
    SceneWriter::AddDumpPart("sounds", [](const Engine& engine) -> std::optional<Json> {
      AudioSystem* audio = engine.FindSystem<AudioSystem>();
      // The cast tells the silent backend from a real one, which keeps no such record to list.
      const auto* silent = audio ? dynamic_cast<const NullAudioBackend*>(&audio->backend()) : nullptr;
      if (!silent) return std::nullopt;
      Json plays = Json::array();
      for (const NullAudioBackend::Call& call : silent->plays()) {
        plays.push_back({{"time", call.time},
                         {"clip", call.clip},
                         {"volume", call.volume},
                         {"loop", call.loop},
                         {"music", call.musicStream}});
      }
      return plays;
    });
}  // namespace

// The loader looks up Resources when a clip is read, not during construction.
AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      backend_(SilentBackend(engine)),
      loader_([&engine](const std::string& path) { return engine.System<Resources>().LoadBytes(path); }) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : SilentBackend(engine_);
  // Handles belong to the backend that gave them out, and a sound the old one could not decode may
  // load in the new one.
  clips_.clear();
  failed_.clear();
}

AudioClip AudioSystem::LoadClip(const std::string& path) {
  AudioClip clip{path, 0, 0};
  Resolve(clip);
  return clip;
}

bool AudioSystem::Resolve(AudioClip& clip) {
  if (clip.empty()) return false;
  if (auto it = clips_.find(clip.name); it != clips_.end()) {
    clip = it->second;
    return true;
  }
  // Returning here without a message is what keeps the warning to one per name.
  if (failed_.contains(clip.name)) return false;
  std::string error;
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    if (loader_) bytes = loader_(clip.name);
  } catch (const std::exception& e) {
    // The bytes stay unset after an exception, and its text is kept in preference to the general
    // "no such sound" below.
    error = e.what();
  }
  if (!loader_) {
    error = "no sound loader is installed";
  } else if (!bytes) {
    if (error.empty()) error = "there is no such sound";
  } else if (auto loaded = backend_->LoadClip(clip.name, *bytes, error)) {
    clip.handle = loaded->handle;
    clip.length = loaded->length;
    clips_.emplace(clip.name, clip);
    return true;
  } else if (error.empty()) {
    error = "it cannot be decoded";
  }
  failed_.insert(clip.name);
  Log::Warning("the sound \"" + clip.name + "\" cannot be played: " + error);
  return false;
}

}  // namespace engine
