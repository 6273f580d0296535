/*
 * On Start, hands each audio source on its object to the current AudioController, which applies
 * the switch chosen by sourceType.
 */
#include "game/audio/AudioSourceRegister.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioController.h"

namespace pizzeria {

engine::Handle<AudioController> AudioSourceRegister::_audioController;

void AudioSourceRegister::Start() {
  // Relies on the controller's Awake having set Instance; without a controller nothing is
  // registered.
  _audioController = AudioController::Instance;
  AudioController* audio = _audioController.get();
  if (!audio) return;
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) {
    audio->RegisterAudioSource(*source, sourceType);
  }
}

ENGINE_REGISTER_COMPONENT(AudioSourceRegister)

}  // namespace pizzeria
