/*
 * Plays sounds through SDL_mixer: short sounds on a growing pool of channels, music on the one
 * music stream. LoadClip keeps the encoded bytes, and decoding or opening the stream mostly waits
 * until the first Play. Each Play hands out a new voice number, by which Stop and SetVolume find
 * the sound again. Two tables link voices and channels in both directions and must change
 * together, because channels are reused while voice numbers move on.
 */
#include "engine/platform/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/VorbisFile.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

int MixerVolume(float volume) {
  // Clamping leaves a NaN as it is and rounding it has no defined result, so non-finite volumes
  // become silence. Otherwise 0.5 gives 64 of SDL_mixer's 128, and 1.7 is held at 128.
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL reads straight from this memory without copying, so the vector must outlive the reader and
// stay unchanged. The loaders are passed 1 to free the reader itself.
SDL_RWops* ReadBytes(const std::vector<std::uint8_t>& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // Undoes the successful start above, so a failed opening leaves no audio subsystem running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // The device may run with another format than requested; LoadClip needs the real one to compute
  // lengths.
  Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->outputChannels_);
  backend->channels_ = Mix_AllocateChannels(kInitialChannels);
  // Voice 0 marks a channel that no voice owns.
  backend->channelVoice_.assign(static_cast<size_t>(backend->channels_), 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops first, since the mixer could still be reading the chunks and streams freed
  // below.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Clip& clip : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<AudioBackend::LoadedClip> SdlAudioBackend::LoadClip(const std::string& name,
                                                                  const std::vector<std::uint8_t>& bytes,
                                                                  std::string& error) {
  if (bytes.empty()) {
    error = "the file is empty";
    return std::nullopt;
  }
  Clip clip{name, bytes, nullptr, nullptr};
  double length = 0;
  if (auto duration = WaveFile::Duration(bytes)) {
    length = *duration;
  } else if (auto vorbis = VorbisFile::Duration(bytes)) {
    // Read from the stream's headers: a long piece of music is not decoded to learn it.
    length = *vorbis;
  } else {
    // Not a WAVE file: decoding it is the only way to learn its length.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(ReadBytes(clip.bytes), 1);
    if (!chunk) {
      error = Mix_GetError();
      return std::nullopt;
    }
    // The mixer converts decoded sound to the device's format, so length follows from its size: at
    // 44100 Hz, stereo, 16 bits, a second takes 176400 bytes and a chunk of 352800 lasts 2
    // seconds.
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    const double bytesPerSecond = static_cast<double>(frequency_) * outputChannels_ * bytesPerSample;
    length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    // The decoded chunk is kept, so ChunkOf need not decode it again.
    clip.chunk = chunk;
  }
  clips_.push_back(std::move(clip));
  // The handle is the clip's position counted from 1, which leaves 0 to mean no clip.
  return LoadedClip{static_cast<ClipHandle>(clips_.size()), length};
}

Mix_Chunk* SdlAudioBackend::ChunkOf(Clip& clip) {
  if (!clip.chunk && !clip.bytes.empty()) {
    clip.chunk = Mix_LoadWAV_RW(ReadBytes(clip.bytes), 1);
    if (!clip.chunk) {
      Log::Warning("the sound \"" + clip.name + "\" cannot be decoded: " + Mix_GetError());
      clip.bytes.clear();  // say it once
    }
  }
  return clip.chunk;
}

Mix_Music* SdlAudioBackend::MusicOf(Clip& clip) {
  // The stream reads the clip's bytes while it plays; they live as long as the clip.
  if (!clip.music && !clip.bytes.empty()) {
    clip.music = Mix_LoadMUS_RW(ReadBytes(clip.bytes), 1);
    if (!clip.music) Log::Warning("the music \"" + clip.name + "\" cannot be streamed: " + Mix_GetError());
  }
  return clip.music;
}

int SdlAudioBackend::StartOnChannel(Mix_Chunk* chunk, bool loop) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // Channels double up to the limit and the start is tried once more; a negative result after that
  // means no channel was free.
  if (channel < 0 && channels_ < kMostChannels) {
    // Every source is busy: the pool grows rather than cutting a sound short.
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMostChannels));
    channelVoice_.resize(static_cast<size_t>(channels_), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return channel;
}

AudioBackend::VoiceId SdlAudioBackend::Play(ClipHandle handle, float volume, bool loop, bool musicStream) {
  if (handle == 0 || handle > clips_.size()) return 0;
  Clip& clip = clips_[handle - 1];
  // From here on the caller gets a voice number even if nothing can be played; Stop and SetVolume
  // find no entry for such a voice and do nothing.
  const VoiceId voice = nextVoice_++;
  if (musicStream) {
    Mix_Music* music = MusicOf(clip);
    if (!music) return voice;
    Mix_VolumeMusic(MixerVolume(volume));
    // Music counts how often it plays, while channels count repeats, so playing once is 1 here but
    // 0 in StartOnChannel.
    if (Mix_PlayMusic(music, loop ? -1 : 1) == 0) musicVoice_ = voice;
    return voice;
  }
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return voice;
  const int channel = StartOnChannel(chunk, loop);
  if (channel < 0) return voice;  // the pool is at its largest: this sound is dropped
  // A channel keeps the volume of its previous sound, so it is set for every new one.
  Mix_Volume(channel, MixerVolume(volume));
  if (static_cast<size_t>(channel) < channelVoice_.size()) {
    // The previous voice ended by itself without a Stop, so its entry is dropped here; otherwise
    // finished voices would pile up in the map.
    if (const VoiceId previous = channelVoice_[static_cast<size_t>(channel)]) voiceChannel_.erase(previous);
    channelVoice_[static_cast<size_t>(channel)] = voice;
  }
  voiceChannel_[voice] = channel;
  return voice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  // Music has no channel entry, so it is matched by its own voice number before the tables are
  // searched.
  if (voice != 0 && voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  // The channel may have finished and been given to another voice since.
  const int channel = it->second;
  if (channelVoice_[static_cast<size_t>(channel)] == voice) {
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
  }
  voiceChannel_.erase(it);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(MixerVolume(volume));
    return;
  }
  auto it = voiceChannel_.find(voice);
  // Only the voice that still owns the channel may change it, so an old number cannot alter a
  // newer sound.
  if (it != voiceChannel_.end() && channelVoice_[static_cast<size_t>(it->second)] == voice) {
    Mix_Volume(it->second, MixerVolume(volume));
  }
}

}  // namespace engine
