/*
 * Plays clips for a scene object and tracks them as a list of voices, each with its end time on
 * the source's clock. Play and PlayOneShot both go through StartVoice, which resolves the clip,
 * starts it on the backend and lists the voice. Volume changes, stops and isPlaying then work from
 * that list, dropping voices whose end has passed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

double AudioSource::Now() const { return followTimeScale_ ? time().time() : time().realtimeSinceStartup(); }

// The product is clamped to what the backend takes: volume 0.5 at scale 3 gives 1.5, sent as 1. A
// product that is not finite becomes silence, since clamp would let a NaN through.
float AudioSource::Loudness(float volumeScale) const {
  if (mute_) return 0;
  const float loudness = volume_ * volumeScale;
  return std::isfinite(loudness) ? std::clamp(loudness, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
  UpdateVolumes();
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  UpdateVolumes();
}

void AudioSource::UpdateVolumes() {
  AudioSystem* audio = engine().FindSystem<AudioSystem>();
  // isPlaying also drops ended voices, so the loop below reaches just those still sounding.
  if (!audio || !isPlaying()) return;
  for (const Voice& v : voices_) audio->backend().SetVolume(v.id, Loudness(v.volumeScale));
}

void AudioSource::StartVoice(AudioClip clip, float volumeScale, bool loop, bool main) {
  if (!isActiveAndEnabled() || clip.empty()) return;
  AudioSystem& audio = engine().System<AudioSystem>();
  // Resolve fills in the handle and length that the next lines need. It works on this function's
  // own copy, so clip_ itself stays as it was set.
  if (!audio.Resolve(clip)) return;
  const AudioBackend::VoiceId id = audio.backend().Play(clip.handle, Loudness(volumeScale), loop, musicStream_);
  // A 2 second clip started at 10 ends at 12; a looping one has no end and stays until it is
  // stopped.
  const double end = loop ? std::numeric_limits<double>::infinity() : Now() + clip.length;
  voices_.push_back(Voice{id, end, volumeScale, main});
}

void AudioSource::Play() {
  // Ends just the source's own clip, so one-shots sound on over the restart.
  StopVoices(true);
  StartVoice(clip_, 1, loop_, true);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) { StartVoice(clip, volumeScale, false, false); }

void AudioSource::StopVoices(bool mainOnly) {
  AudioSystem* audio = engine().FindSystem<AudioSystem>();
  const double now = Now();
  std::erase_if(voices_, [&](const Voice& v) {
    if (mainOnly && !v.main) return false;
    // A voice past its end is taken off the list without a call to the backend.
    if (audio && v.end > now) audio->backend().Stop(v.id);
    return true;
  });
}

void AudioSource::Stop() { StopVoices(false); }

bool AudioSource::isPlaying() const {
  const double now = Now();
  std::erase_if(voices_, [now](const Voice& v) { return v.end <= now; });
  return !voices_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::RegisterFields(FieldTable<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("mute", &AudioSource::mute_)
      .Field("musicStream", &AudioSource::musicStream_)
      .Field("followTimeScale", &AudioSource::followTimeScale_);
}

ENGINE_REGISTER_COMPONENT(AudioSource)

}  // namespace engine
