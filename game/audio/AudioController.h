#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/audio/AudioModels.h"
#include "game/audio/SoundEffectName.h"
#include "game/audio/SoundEffectOption.h"

namespace pizzeria {

// The sound of a shop scene: named effects on a pool of sources, the music and
// the stored music and effects switches. Each shop scene holds its own.
class AudioController : public engine::Component {
 public:
  // The controller of the scene being played; none outside a shop.
  static AudioController* Instance;

  // The one entry point for sound effects: the first idle source of the pool plays
  // one clip of the named effect; with every source busy the effect is dropped.
  // Virtual so that a stand-in (tests, tools) can take the scene's place.
  virtual void PlayEffect(SoundEffectName voiceName, SoundEffectOption playOption);

  // The stored switches. Reading gives the value the controller knows: it reads the
  // save file when it is created and the setters (the settings modal, the only
  // writer) keep it in step, so a busy shop never re-reads the file per effect.
  bool MusicEnabled() const { return _musicEnabled; }
  void SetMusicEnabled(bool value);
  bool SoundEffectEnabled() const { return _soundEffectEnabled; }
  void SetSoundEffectEnabled(bool value);

  // Puts a source of another object under the music or the effects switch.
  void RegisterAudioSource(engine::AudioSource& source, AudioSourceType audioSourceType);

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AudioController>& t);

  MainMusicOption mainSourceType = MainMusicOption::Default;
  std::vector<SoundEffectModel> soundEffects;
  std::vector<MusicModel> musics;
  MainSourceModel mainMusicSource;
  std::vector<engine::Handle<engine::AudioSource>> soundEffectSources;
  std::vector<engine::Handle<engine::AudioSource>> passivesSoundEffectSources;

 private:
  engine::AudioSource* IdleEffectSource() const;

  bool _musicEnabled = true;
  bool _soundEffectEnabled = true;
  std::vector<engine::Handle<engine::AudioSource>> _registeredMusicSources;
  std::vector<engine::Handle<engine::AudioSource>> _registeredSoundEffectSources;
};

}  // namespace pizzeria
