/*
 * Records each accepted Play and every Stop and SetVolume with its time, and works out clip
 * lengths without a sound device. LoadClip gives out handles, and Play uses them to find the
 * clip's name for the record. The lists of plays and unstopped voices are computed from the record
 * when asked for, so they reflect just the calls it still holds.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/VorbisFile.h"
#include "engine/audio/WaveFile.h"

namespace engine {

std::optional<AudioBackend::LoadedClip> NullAudioBackend::LoadClip(const std::string& name,
                                                                   const std::vector<std::uint8_t>& bytes,
                                                                   std::string&) {
  double length = 0;
  // A length set by name wins over the bytes. Bytes that neither reader understands still load,
  // with length 0.
  if (auto it = lengths_.find(name); it != lengths_.end()) {
    length = it->second;
  } else if (auto wave = WaveFile::Duration(bytes)) {
    length = *wave;
  } else if (auto vorbis = VorbisFile::Duration(bytes)) {
    length = *vorbis;
  }
  clipNames_.push_back(name);
  // The handle is the count after adding: the first clip gets 1, stored at index 0, which leaves 0
  // to mean no clip.
  return LoadedClip{clipNames_.size(), length};
}

AudioBackend::VoiceId NullAudioBackend::Play(ClipHandle clip, float volume, bool loop, bool musicStream) {
  // An unknown handle uses up no voice number and leaves no entry in the record.
  if (clip == 0 || clip > clipNames_.size()) return 0;
  const VoiceId voice = nextVoice_++;
  calls_.Add(Call{Call::Kind::Play, voice, clipNames_[clip - 1], volume, loop, musicStream, Now()});
  return voice;
}

void NullAudioBackend::Stop(VoiceId voice) { calls_.Add(Call{Call::Kind::Stop, voice, {}, 0, false, false, Now()}); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  calls_.Add(Call{Call::Kind::SetVolume, voice, {}, volume, false, false, Now()});
}

std::vector<NullAudioBackend::Call> NullAudioBackend::plays() const {
  std::vector<Call> out;
  std::copy_if(calls().begin(), calls().end(), std::back_inserter(out),
               [](const Call& c) { return c.kind == Call::Kind::Play; });
  return out;
}

std::vector<AudioBackend::VoiceId> NullAudioBackend::unstoppedVoices() const {
  std::vector<VoiceId> voices;
  for (const Call& c : calls()) {
    if (c.kind == Call::Kind::Play) voices.push_back(c.voice);
    if (c.kind == Call::Kind::Stop) std::erase(voices, c.voice);
  }
  return voices;
}

}  // namespace engine
