/*
 * Applies the stored music and effects switches to the scene's audio sources and plays named clips
 * on a pool of them. Awake reads both switches once into flags, and from then on playing and
 * registering consult only the flags. The setters write the save data, update the flag and push
 * the new state to the sources already held. Sources that register later get the current flag on
 * entry, so Awake has to run before either kind of call.
 */
#include "game/audio/AudioController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/persistence/DatabaseController.h"

namespace pizzeria {

AudioController* AudioController::Instance = nullptr;

namespace {
// Handles that no longer resolve to a source are skipped, so the lists may hold empty entries.
void EnableAll(const std::vector<engine::Handle<engine::AudioSource>>& sources, bool enabled) {
  for (const auto& handle : sources) {
    if (engine::AudioSource* source = handle.get()) source->SetEnabled(enabled);
  }
}

void MuteAll(const std::vector<engine::Handle<engine::AudioSource>>& sources, bool muted) {
  for (const auto& handle : sources) {
    if (engine::AudioSource* source = handle.get()) source->SetMute(muted);
  }
}
}  // namespace

void AudioController::Awake() {
  Instance = this;
  engine::AudioSource* music = mainMusicSource.source.get();
  _musicEnabled = DatabaseController::GetDataFromLocal<bool>("musicActive");
  if (music) {
    if (!_musicEnabled) music->SetEnabled(false);
    // With an empty list the random option falls back to the main source's own clip.
    if (mainSourceType == MainMusicOption::Random && !musics.empty()) {
      const MusicModel& chosen = musics[static_cast<size_t>(random().Range(0, static_cast<int>(musics.size())))];
      music->SetClip(chosen.music);
      music->SetVolume(chosen.volumeScale);
    } else {
      music->SetClip(mainMusicSource.music);
      music->SetVolume(mainMusicSource.volumeScale);
    }
    if (_musicEnabled) music->Play();
  }
  _soundEffectEnabled = DatabaseController::GetDataFromLocal<bool>("soundEffectActive");
  if (!_soundEffectEnabled) {
    EnableAll(soundEffectSources, false);
    // The scene's own effect sources (the bin's lid) are as silent as the pool from the start.
    MuteAll(passivesSoundEffectSources, true);
  }
}

void AudioController::OnDestroy() {
  // If another controller's Awake has already taken over Instance, destroying this one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

engine::AudioSource* AudioController::IdleEffectSource() const {
  for (const auto& handle : soundEffectSources) {
    // List order decides: the earliest source that exists and is not playing wins.
    if (engine::AudioSource* source = handle.get(); source && !source->isPlaying()) return source;
  }
  return nullptr;
}

void AudioController::PlayEffect(SoundEffectName voiceName, SoundEffectOption playOption) {
  if (!_soundEffectEnabled) return;
  engine::AudioSource* source = IdleEffectSource();
  if (!source) return;
  auto effect = std::find_if(soundEffects.begin(), soundEffects.end(),
                             [voiceName](const SoundEffectModel& m) { return m.soundName == voiceName; });
  // An unknown name or an effect without clips ends here, so count below is at least 1 and index 0
  // is valid.
  if (effect == soundEffects.end() || effect->effectList.empty()) return;
  const int count = static_cast<int>(effect->effectList.size());
  int index = 0;
  switch (playOption) {
    case SoundEffectOption::InOrder:
      // The first request plays the clip after the stored one.
      effect->lastPlayed = effect->lastPlayed + 1 < count && effect->lastPlayed >= 0 ? effect->lastPlayed + 1 : 0;
      index = effect->lastPlayed;
      break;
    // The result is used as an index unchecked, so it has to stay below count. Random and Default
    // leave lastPlayed alone.
    case SoundEffectOption::Random: index = random().Range(0, count); break;
    case SoundEffectOption::Default: break;
  }
  const SoundEffectListModel& clip = effect->effectList[static_cast<size_t>(index)];
  source->PlayOneShot(clip.sound, clip.volumeScale);
}

void AudioController::SetMusicEnabled(bool value) {
  DatabaseController::SetDataInLocal("musicActive", value);
  _musicEnabled = value;
  if (engine::AudioSource* music = mainMusicSource.source.get()) {
    music->SetEnabled(value);
    // Awake does not start the music while the switch is off, so the first switch-on does it here.
    // Music already playing is not restarted.
    if (value && !music->isPlaying()) music->Play();
  }
  MuteAll(_registeredMusicSources, !value);
}

void AudioController::SetSoundEffectEnabled(bool value) {
  DatabaseController::SetDataInLocal("soundEffectActive", value);
  _soundEffectEnabled = value;
  // Passive sources are muted while the pool is disabled, the same split Awake makes.
  MuteAll(passivesSoundEffectSources, !value);
  EnableAll(soundEffectSources, value);
  EnableAll(_registeredSoundEffectSources, value);
}

void AudioController::RegisterAudioSource(engine::AudioSource& source, AudioSourceType audioSourceType) {
  if (audioSourceType == AudioSourceType::SoundEffect) {
    source.SetEnabled(_soundEffectEnabled);
    _registeredSoundEffectSources.emplace_back(source);
  } else {
    source.SetEnabled(_musicEnabled);
    _registeredMusicSources.emplace_back(source);
  }
}

void AudioController::RegisterFields(engine::FieldTable<AudioController>& t) {
  // The switches and the registered lists are left out because they are filled at run time.
  t.Field("mainSourceType", &AudioController::mainSourceType)
      .Field("soundEffects", &AudioController::soundEffects)
      .Field("musics", &AudioController::musics)
      .Field("mainMusicSource", &AudioController::mainMusicSource)
      .Field("soundEffectSources", &AudioController::soundEffectSources)
      .Field("passivesSoundEffectSources", &AudioController::passivesSoundEffectSources);
}

ENGINE_REGISTER_COMPONENT(AudioController)

}  // namespace pizzeria
