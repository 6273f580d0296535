#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Slider.h"

namespace engine {
class Collider;
}

namespace pizzeria {

class CameraController;
class MainCharacter;
class UberEatsController;

// The shop's telephone. It rings for 30 s when an order comes in, filling the
// pointer's slider; the player standing at it while it rings answers: the
// character talks on the phone, and the end of its call takes the order.
class PhoneController : public engine::Component {
 public:
  static constexpr float kRingSeconds = 30;
  static constexpr std::string_view kRingFlag = "Ring";

  // Starts ringing; the slider shows the ringing time passing.
  void IncomingCall(engine::Slider* slider);
  // The character's call has ended: the handset is back and the order is taken.
  void AnsweredPhone();

  bool isRinging() const;
  bool isRoutineActive() const { return _isRoutineActive; }
  engine::GameObject* handset() const { return _telephoneHandset.get(); }

  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<PhoneController>& t);

 private:
  engine::Routine Ring(engine::Handle<engine::Slider> slider);
  void StopSound();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::GameObject> _telephoneHandset;
  engine::Handle<MainCharacter> _mainCharacter;
  engine::RoutineHandle _routine;
  bool _isRoutineActive = false;
  engine::Handle<UberEatsController> _uberEatsController;
  engine::Handle<CameraController> _camera;
  engine::Handle<engine::AudioSource> _audioSource;
};

}  // namespace pizzeria
