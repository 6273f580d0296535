/*
 * Translates an animation event's number into a named sound effect and passes it to the current
 * AudioController, if there is one.
 */
#include "game/audio/OpenSoundHelper.h"

#include <array>

#include "engine/anim/AnimationEventRegistry.h"
#include "game/audio/AudioController.h"

namespace pizzeria {

void OpenSoundHelper::PlayEffect(int effect) {
  static constexpr std::array kEffects = {SoundEffectName::Open1, SoundEffectName::Open2, SoundEffectName::Open3,
                                          SoundEffectName::OpenSwoosh1, SoundEffectName::OpenSwoosh2};
  // Numbers start at 1 and the array at 0: 4 reads index 3, OpenSwoosh1.
  if (effect < 1 || effect > static_cast<int>(kEffects.size())) return;
  if (AudioController* audio = AudioController::Instance) {
    audio->PlayEffect(kEffects[static_cast<size_t>(effect - 1)], SoundEffectOption::Default);
  }
}

ENGINE_REGISTER_COMPONENT(OpenSoundHelper)
ENGINE_REGISTER_EVENT(OpenSoundHelper, PlayEffect)

}  // namespace pizzeria
