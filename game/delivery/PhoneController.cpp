/*
 * Carries one incoming call from the first ring to its outcome. IncomingCall starts the ring
 * animation, the sound and the Ring coroutine. If the time runs out, Ring reports the order as
 * missed; a player inside the trigger stops it first and hands over to the character's phone
 * animation. The character later calls back through the function registered in Start, and
 * AnsweredPhone reports the order as taken. The animator's ring flag decides whether a call can
 * still be answered, so both endings clear it.
 */
#include "game/delivery/PhoneController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/CameraController.h"
#include "game/characters/HumanController.h"
#include "game/characters/MainCharacter.h"
#include "game/delivery/SliderCountdown.h"
#include "game/delivery/UberEatsController.h"
#include "game/level/LevelManager.h"

namespace pizzeria {

void PhoneController::Start() {
  _audioSource = gameObject().GetComponent<engine::AudioSource>();
  _uberEatsController = UberEatsController::instance;
  if (!_mainCharacter.get()) {
    const LevelManager* level = LevelManager::Instance;
    const engine::Transform* player = level ? level->MainPlayer() : nullptr;
    if (player) _mainCharacter = player->gameObject().GetComponent<MainCharacter>();
  }
  // The character ends its call through this phone.
  const engine::Handle<PhoneController> self(this);
  if (MainCharacter* character = _mainCharacter.get()) {
    // The callback keeps a handle and looks the phone up when it runs, so a call that ends after
    // the phone is gone does nothing.
    character->SetPhoneAnswered([self] {
      if (PhoneController* phone = self.get()) phone->AnsweredPhone();
    });
  } else {
    engine::Log::Error("PhoneController on " + gameObject().Path() + ": no player's character can answer the phone");
  }
}

// Without an animator this is always false, so OnTriggerStay ignores the player and the call can
// only end as missed.
bool PhoneController::isRinging() const {
  const engine::Animator* animator = _animator.get();
  return animator && animator->GetBool(kRingFlag);
}

void PhoneController::IncomingCall(engine::Slider* slider) {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kRingFlag, true);
  _routine = StartCoroutine(Ring(engine::Handle<engine::Slider>(slider)));
  if (engine::AudioSource* sound = _audioSource.get()) sound->Play();
}

engine::Routine PhoneController::Ring(engine::Handle<engine::Slider> slider) {
  _isRoutineActive = true;
  const SliderCountdown countdown(slider, time().time(), kRingSeconds);
  do co_await engine::WaitForEndOfFrame();
  while (countdown.Show(time().time()));
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kRingFlag, false);
  if (UberEatsController* orders = _uberEatsController.get()) orders->OrderMissed();
  _isRoutineActive = false;
  StopSound();
}

void PhoneController::OnTriggerStay(engine::Collider& other) {
  // The trigger fires again while the player stands here. Clearing the ring flag below makes the
  // next call return at this test, so one call is answered once.
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag) || !isRinging()) return;
  // The countdown has to stop before it reaches OrderMissed. A stopped coroutine does not get to
  // its own last lines, so the active flag is reset here by hand.
  if (_routine.IsRunning()) StopCoroutine(_routine);
  _isRoutineActive = false;
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kRingFlag, false);
  StopSound();
  if (MainCharacter* character = _mainCharacter.get()) character->PhoneAnimationStart(transform().position());
  if (engine::GameObject* handset = _telephoneHandset.get()) handset->SetActive(false);
}

void PhoneController::AnsweredPhone() {
  if (engine::GameObject* handset = _telephoneHandset.get()) handset->SetActive(true);
  if (UberEatsController* orders = _uberEatsController.get()) orders->OrderTaken();
  StopSound();
}

void PhoneController::StopSound() {
  if (engine::AudioSource* sound = _audioSource.get()) sound->Stop();
}

// _uberEatsController and _audioSource are not registered because Start finds them itself.
void PhoneController::RegisterFields(engine::FieldTable<PhoneController>& t) {
  t.Field("_animator", &PhoneController::_animator)
      .Field("_telephoneHandset", &PhoneController::_telephoneHandset)
      .Field("_mainCharacter", &PhoneController::_mainCharacter)
      .Field("_camera", &PhoneController::_camera);
}

ENGINE_REGISTER_COMPONENT(PhoneController)

}  // namespace pizzeria
