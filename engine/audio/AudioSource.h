#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// A sound source on a scene object. Play starts its own clip (looping when loop
// is set) and restarts it if it already plays; PlayOneShot plays any clip once at
// a volume scale, over whatever already plays; Stop ends everything it plays.
// It is playing while any of its sounds lasts, measured by the clip's length on
// the real clock (sound does not pause with the game) unless followTimeScale says
// to use game time. A disabled source plays nothing and stops when disabled; when
// enabled with playOnAwake it starts its clip. A muted source plays on in silence.
// A music source (musicStream) plays through the one music stream.
class AudioSource : public Component {
 public:
  const AudioClip& clip() const { return clip_; }
  void SetClip(AudioClip clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool musicStream() const { return musicStream_; }
  void SetMusicStream(bool music) { musicStream_ = music; }
  bool followTimeScale() const { return followTimeScale_; }
  void SetFollowTimeScale(bool follow) { followTimeScale_ = follow; }

  void Play();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<AudioSource>& t);

 private:
  struct Voice {
    AudioBackend::VoiceId id = 0;
    double end = 0;  // on the source's clock
    float volumeScale = 1;
    bool main = false;
  };
  double Now() const;
  float Loudness(float volumeScale) const;
  void StartVoice(AudioClip clip, float volumeScale, bool loop, bool main);
  void StopVoices(bool mainOnly);
  void UpdateVolumes();

  AudioClip clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  bool musicStream_ = false;
  bool followTimeScale_ = false;
  mutable std::vector<Voice> voices_;
};

}  // namespace engine
