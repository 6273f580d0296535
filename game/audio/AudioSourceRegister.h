#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/audio/AudioModels.h"

namespace pizzeria {

class AudioController;

// Puts every sound source of its object under the scene's music or effects switch.
class AudioSourceRegister : public engine::Component {
 public:
  void Start() override;

  static void RegisterFields(engine::FieldTable<AudioSourceRegister>& t) {
    t.Field("sourceType", &AudioSourceRegister::sourceType);
  }

  AudioSourceType sourceType = AudioSourceType::SoundEffect;

 private:
  static engine::Handle<AudioController> _audioController;
};

}  // namespace pizzeria
