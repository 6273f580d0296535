#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/audio/SoundEffectName.h"
#include "game/audio/SoundEffectOption.h"

namespace pizzeria {

// The sound of a shop scene: named effects on a pool of sources, the music and
// the stored sound switches.
class AudioController : public engine::Component {
 public:
  // The controller of the scene being played; none outside a shop.
  static AudioController* Instance;

  // The one entry point for sound effects. Virtual so that a stand-in (tests,
  // tools) can take the scene's place.
  virtual void PlayEffect(SoundEffectName voiceName, SoundEffectOption playOption);

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AudioController>&) {}
};

}  // namespace pizzeria
