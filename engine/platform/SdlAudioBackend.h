#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer: effects on the mixer's channels, which are the pool
// of effect sources (it grows when every channel is busy), music on the mixer's
// one music stream. A clip keeps its file's bytes; it is decoded for effects the
// first time it plays as one, and opened as a stream the first time it plays as
// music, so that a long piece of music is never held decoded in memory.
class SdlAudioBackend : public AudioBackend {
 public:
  // Nullptr and the reason when no sound device can be opened; the caller then
  // plays without sound (that is not an error).
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::optional<LoadedClip> LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                     std::string& error) override;
  VoiceId Play(ClipHandle clip, float volume, bool loop, bool musicStream) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  int channelCount() const { return channels_; }

  static constexpr int kInitialChannels = 32;
  static constexpr int kMostChannels = 128;

 private:
  struct Clip {
    std::string name;
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
  };
  SdlAudioBackend() = default;
  Mix_Chunk* ChunkOf(Clip& clip);
  Mix_Music* MusicOf(Clip& clip);
  int StartOnChannel(Mix_Chunk* chunk, bool loop);

  std::vector<Clip> clips_;            // by handle - 1
  std::vector<VoiceId> channelVoice_;  // the voice that last started on each channel
  std::map<VoiceId, int> voiceChannel_;
  VoiceId musicVoice_ = 0;
  VoiceId nextVoice_ = 1;
  int channels_ = 0;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int outputChannels_ = 0;
};

}  // namespace engine
