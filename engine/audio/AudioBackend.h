#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What plays the sound: SDL_mixer on a real machine (effects on mixer channels,
// music on its one music stream), NullAudioBackend in headless runs and tests.
// Whether a source is still playing is decided by the audio model from the clip's
// length, never asked of the backend, so headless runs behave like real ones.
class AudioBackend {
 public:
  using ClipHandle = std::uint64_t;
  using VoiceId = std::uint64_t;  // never reused; 0 means nothing started

  struct LoadedClip {
    ClipHandle handle = 0;
    double length = 0;  // seconds
  };

  virtual ~AudioBackend() = default;

  // Decodes a clip from its file's bytes; nullopt, with a reason, when it cannot.
  virtual std::optional<LoadedClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                             std::string& error) = 0;
  // Starts a clip at a volume of 0..1, once or looping, on an effect channel or the
  // music stream (which plays one clip at a time).
  virtual VoiceId Play(ClipHandle clip, float volume, bool loop, bool musicStream) = 0;
  // Both may name a voice that has already ended; that is not an error.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
