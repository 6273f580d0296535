#include "game/audio/AudioController.h"

namespace pizzeria {

AudioController* AudioController::Instance = nullptr;

void AudioController::PlayEffect(SoundEffectName /*voiceName*/, SoundEffectOption /*playOption*/) {}

void AudioController::Awake() { Instance = this; }

void AudioController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(AudioController)

}  // namespace pizzeria
