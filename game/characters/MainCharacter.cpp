/*
 * Drives the player's figure. Each frame Update turns the joystick input into facing, motion, dust
 * and the run animation, and LateUpdate places the sign over a full stack. Carried items are laid
 * out by ObjectAnimation, straight when standing and along an arc when moving. Phone calls and
 * refills come as start and end pairs: the start stores the current mode in _activeCharacterType,
 * and the end restores it through ChangeCharacterMode and then IncreaseSpeed. While a climb runs,
 * _climbControl keeps Update from moving the figure.
 */
#include "game/characters/MainCharacter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioController.h"
#include "game/characters/CameraController.h"
#include "game/characters/InputController.h"
#include "game/characters/ObjectController.h"

namespace pizzeria {
namespace {

// The circumference of the bend circle, 2π × 10, as the layout counts its slots.
constexpr float kBendCircumference = 62.831856f;

// Heading in degrees about the vertical axis: 0 along +z, 90 along +x. Height is ignored, so from
// (0,0,0) to (3,5,3) gives 45.
float YawTowards(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  return glm::degrees(std::atan2(d.x, d.z));
}

// A missing object or one without an ObjectController counts as height 0, which ObjectAnimation
// takes as a stack that cannot bend.
float ItemHeight(const StackObject& item) {
  const engine::GameObject* object = item.StackObjectHandler.get();
  const ObjectController* controller = object ? object->GetComponent<ObjectController>() : nullptr;
  return controller ? controller->ObjectBounds().size().y : 0.0f;
}

}  // namespace

// The two events are registered by name so that animation clips can call them; renaming either
// method breaks that link.
ENGINE_REGISTER_COMPONENT(MainCharacter)
ENGINE_REGISTER_EVENT(MainCharacter, PhoneAnimationEnd)
ENGINE_REGISTER_EVENT(MainCharacter, PlayStepSound)

void MainCharacter::RegisterFields(engine::FieldTable<MainCharacter>& t) {
  t.Inherit<HumanController>();
  // The strings are the keys of the stored fields, so changing one cuts it off from data already
  // saved under the old key.
  t.Field("_runningDust", &MainCharacter::_runningDust)
      .Field("_jetpackAnimatorController", &MainCharacter::_jetpackAnimatorController)
      .Field("_phoneAnimatorController", &MainCharacter::_phoneAnimatorController)
      .Field("_phone", &MainCharacter::_phone)
      .Field("_jetpackIdle", &MainCharacter::_jetpackIdle)
      .Field("_jetpackMove", &MainCharacter::_jetpackMove)
      .Field("_moneyAnimation", &MainCharacter::_moneyAnimation)
      .Field("_maxWarning", &MainCharacter::_maxWarning)
      .Field("_mainCameraHandler", &MainCharacter::_mainCameraHandler)
      .Field("_characterObjects", &MainCharacter::_characterObjects)
      .Field("_movementSpeed", &MainCharacter::_movementSpeed)
      .Field("_playerSpeed", &MainCharacter::_playerSpeed)
      .Field("_playerCapacity", &MainCharacter::_playerCapacity)
      .Field("_tutorialOption", &MainCharacter::_tutorialOption);
}

// Stores the starting animator controller and stack position, which IncreaseSpeed puts back when
// the jetpack ends. The base class runs first, before its members are used here.
void MainCharacter::Awake() {
  HumanController::Awake();
  _isMainCharacter = true;
  _characterController = gameObject().GetComponent<engine::CharacterMotion>();
  _audioSource = gameObject().GetComponent<engine::AudioSource>();
  // The figure's own sound source stays off outside jetpack mode; ChangeCharacterMode switches it,
  // and PlayOwnClip does nothing while it is off.
  if (auto* source = _audioSource.get()) source->SetEnabled(false);
  SetDust(0);
  if (auto* animator = _animator.get()) _defaultAnimatorController = animator->runtimeAnimatorController();
  if (auto* area = _carryingArea.get()) _firstPositionOfStack = area->transform().localPosition();
  if (auto* sign = _maxWarning.get()) sign->SetActive(false);
  _playerCapacity = static_cast<float>(_maxCapacity);
}

void MainCharacter::Update() {
  // Runs before the early returns, so detection goes on during a climb and while the camera
  // withholds permission to move.
  RaycastDetector();
  if (_climbControl) return;
  if (const auto* camera = _mainCameraHandler.get(); camera && !camera->MainCharacterMovePermission()) {
    // _isCharacterMoving is left as it is, so a figure halted in mid-run still goes through the
    // stop branch on its first free frame without input.
    SetRunning(false);
    SetDust(0);
    return;
  }
  const glm::vec2 input = InputController::Instance ? InputController::Instance->GetInput() : glm::vec2(0, 0);
  if (input != glm::vec2(0, 0)) {
    const glm::vec3 direction = glm::normalize(glm::vec3(input.x, 0, input.y));
    // Runs once when movement starts: the boost sound and the bending of the stack belong to the
    // change, not to each frame.
    if (!_isCharacterMoving) {
      if (_characterType == CharacterType::Jetpack) {
        PlayEffect(SoundEffectName::JetpackBoost);
        PlayOwnClip(_jetpackMove);
      }
      _isCharacterMoving = true;
      ObjectAnimation(true);
    }
    SetDust(kDustWhileMoving);
    SetRunning(true);
    // Input x maps to world x and input y to world z, so (0,1) faces 0 degrees and (1,0) faces 90.
    transform().SetEulerAngles({0, glm::degrees(std::atan2(input.x, input.y)), 0});
    // Scaling by the frame time keeps the distance covered per second independent of the frame
    // rate.
    const glm::vec3 motion = direction * _movementSpeed * PlayerSpeed() * static_cast<float>(time().deltaTime());
    if (auto* body = _characterController.get(); body && body->enabled()) {
      body->Move(motion);
    } else {
      transform().Translate(motion);
    }
  } else if (_isCharacterMoving) {
    if (_characterType == CharacterType::Jetpack) {
      PlayEffect(SoundEffectName::JetpackBrake);
      PlayOwnClip(_jetpackIdle);
    }
    SetDust(0);
    SetRunning(false);
    ObjectAnimation(false);
    _isCharacterMoving = false;
  }
}

void MainCharacter::LateUpdate() { UpdateMaxWarning(); }

void MainCharacter::UpdateMaxWarning() {
  engine::GameObject* sign = _maxWarning.get();
  if (!sign) return;
  // The sign sits on the bottom item's slot height, so an empty stack has none.
  const bool full =
      !_carryingObjectsList.empty() && carriedCount() >= _maxCapacity && _activeObjectType != ObjectType::Trash;
  if (!full) {
    if (sign->activeSelf()) sign->SetActive(false);
    return;
  }
  if (!sign->activeSelf()) sign->SetActive(true);
  if (const engine::Camera* camera = engine::Camera::main(engine())) {
    // Only the yaw follows the camera, so the sign stays upright.
    const glm::vec3 from = sign->transform().position();
    sign->transform().SetEulerAngles({0, YawTowards(from, camera->transform().position()), 0});
  }
  // The height assumes that all items are as tall as the bottom one: with a slot of 0.3 and 4
  // carried, the sign sits at 1.2 plus the lift.
  const float slot = ItemHeight(_carryingObjectsList.front()) * ObjectHeightMultiplier();
  sign->transform().SetLocalPosition({0, slot * static_cast<float>(carriedCount()) + kMaxWarningLift, 0});
}

// Lays out the whole stack again, not just the new item, in the shape that fits the current
// movement.
void MainCharacter::ApplyAnimationToNewObject() { ObjectAnimation(_isCharacterMoving); }

void MainCharacter::ObjectAnimation(bool isMovingNow) {
  if (_carryingObjectsList.empty()) return;
  const float multiplier = ObjectHeightMultiplier();
  const float bottomSlot = ItemHeight(_carryingObjectsList.front()) * multiplier;
  // A flat item gives no arc to bend along: such a stack stays straight.
  const bool bend = isMovingNow && bottomSlot > 0;
  // The slot height divided into the circumference gives the items per full circle: 0.5 gives 125
  // slots and a step of 2.88 degrees. The lower limit of 1 keeps a very tall item from causing a
  // division by zero.
  const int slots = bend ? std::max(1, static_cast<int>(std::floor(kBendCircumference / bottomSlot))) : 1;
  const float step = 360.0f / static_cast<float>(slots);
  for (size_t i = 0; i < _carryingObjectsList.size(); ++i) {
    engine::GameObject* object = _carryingObjectsList[i].StackObjectHandler.get();
    ObjectController* item = object ? object->GetComponent<ObjectController>() : nullptr;
    if (!item) continue;
    const auto index = static_cast<float>(i);
    if (!bend) {
      // Uses the item's own height times its position from the bottom, so the third item of height
      // 0.2 with multiplier 1 goes to 0.6. In a mixed stack the heights below it are not added up.
      const float height = item->ObjectBounds().size().y * multiplier * (index + 1);
      item->ShakeObjects({0, height, 0}, {0, 0, 0});
      continue;
    }
    // The clamp stops at a full circle, so items beyond the last slot share its position. The tilt
    // uses the index without the added 1, which leaves the bottom item upright.
    const float theta = glm::radians(360.0f * std::clamp((index + 1) / static_cast<float>(slots), 0.0f, 1.0f));
    const glm::vec3 position{kBendRadius - kBendRadius * std::cos(theta), kBendRadius * std::sin(theta), 0};
    item->ShakeObjects(position, {0, 0, -step * index});
  }
}

// Switches only the mode, the sound source and the visible objects; speed, animator and stack
// position are left to the callers. An object listed under two modes ends up as its last entry
// says.
void MainCharacter::ChangeCharacterMode(CharacterType type) {
  _characterType = type;
  if (auto* source = _audioSource.get()) source->SetEnabled(type == CharacterType::Jetpack);
  for (const CharacterObjects& entry : _characterObjects) {
    for (const auto& handle : entry.ModeObjects) {
      if (engine::GameObject* object = handle.get()) object->SetActive(entry.CharacterType == type);
    }
  }
}

// An empty reference leaves the current controller running.
void MainCharacter::UseAnimatorController(const engine::AnimatorControllerRef& controller) {
  if (auto* animator = _animator.get(); animator && !controller.empty()) {
    animator->SetRuntimeAnimatorController(controller);
  }
}

void MainCharacter::SetDust(float multiplier) {
  if (auto* dust = _runningDust.get()) dust->emission().rateOverTimeMultiplier = multiplier;
}

void MainCharacter::SetRunning(bool running) {
  if (auto* animator = _animator.get()) animator->SetBool(kRunningFlag, running);
}

void MainCharacter::FaceTowards(glm::vec3 target) {
  transform().SetEulerAngles({0, YawTowards(transform().position(), target), 0});
}

void MainCharacter::Focus(float duration) {
  if (auto* camera = _mainCameraHandler.get()) camera->FocusTrigger(transform().position(), duration, 0, 5, 0);
}

// Items are laid out again only after the area is active.
void MainCharacter::ShowCarryingArea(bool visible) {
  engine::GameObject* area = _carryingArea.get();
  if (!area) return;
  area->SetActive(visible);
  // Hiding stopped the flights of items still on their way: send them to their places.
  if (visible) ObjectAnimation(_isCharacterMoving);
}

void MainCharacter::PlayEffect(SoundEffectName name) {
  if (AudioController::Instance) AudioController::Instance->PlayEffect(name, SoundEffectOption::Default);
}

void MainCharacter::PlayOwnClip(const engine::AudioClip& clip) {
  if (auto* source = _audioSource.get(); source && source->enabled()) {
    source->SetClip(clip);
    source->Play();
  }
}

void MainCharacter::IncreaseSpeed(bool isActive, bool isCameraMoveActive) {
  if (isActive) {
    ChangeCharacterMode(CharacterType::Jetpack);
    UseAnimatorController(_jetpackAnimatorController);
    if (isCameraMoveActive) Focus(2);
    _movementSpeed = kJetpackMovementSpeed;
    if (auto* area = _carryingArea.get()) area->transform().SetLocalPosition(kJetpackStackPosition);
    return;
  }
  // During a call only the mode to return to is changed, so the phone animation plays on and
  // PhoneAnimationEnd does the actual switch.
  if (_characterType == CharacterType::Phone) {
    // The call ends in the normal mode.
    _activeCharacterType = CharacterType::Normal;
    return;
  }
  ChangeCharacterMode(CharacterType::Normal);
  UseAnimatorController(_defaultAnimatorController);
  // The default controller has just been put in, so the run multiplier and the carrying state are
  // handed to the animator again.
  UpdateSpeed(PlayerSpeed());
  SetCarryingAnimation(carriedCount() > 0);
  _movementSpeed = _firstMovementSpeed;
  if (auto* area = _carryingArea.get()) area->transform().SetLocalPosition(_firstPositionOfStack);
}

// Derived from PlayerCapacity() instead of doubling the current limit. If that gives 5, the limit
// is 10 with the bonus and 5 without; fractions are cut off after the multiplication.
void MainCharacter::IncreaseCapacity(bool isActive) {
  _isCapacityBonusActive = isActive;
  _maxCapacity = static_cast<int>(PlayerCapacity() * (isActive ? 2.0f : 1.0f));
}

void MainCharacter::UpdateSpeed(float playerSpeed) {
  _playerSpeed = playerSpeed;
  if (auto* animator = _animator.get()) animator->SetFloat(kRunMultiplier, playerSpeed);
}

// An upgrade during the bonus keeps the doubling. The new value has to be stored before
// PlayerCapacity() is asked.
void MainCharacter::UpdateCapacity(float capacity) {
  _playerCapacity = capacity;
  _maxCapacity = static_cast<int>(capacity);
  if (_isCapacityBonusActive) _maxCapacity = static_cast<int>(PlayerCapacity() * 2.0f);
}

void MainCharacter::PhoneAnimationStart(glm::vec3 target) {
  // Must come before the mode changes, or the mode to return to would be lost.
  _activeCharacterType = _characterType;
  ChangeCharacterMode(CharacterType::Phone);
  UseAnimatorController(_phoneAnimatorController);
  FaceTowards(target);
  Focus(4);
  ShowCarryingArea(false);
  PlayEffect(SoundEffectName::PhoneTalking);
}

void MainCharacter::PhoneAnimationEnd() {
  if (_phoneAnswered) _phoneAnswered();
  ShowCarryingArea(true);
  // The mode has to leave Phone before IncreaseSpeed is called; otherwise its phone branch would
  // return early and leave the phone animator in place.
  ChangeCharacterMode(_activeCharacterType);
  IncreaseSpeed(_activeCharacterType == CharacterType::Jetpack, false);
}

// A refill is played in normal mode with the default controller, even when the jetpack is on; the
// stored mode brings the jetpack back afterwards.
void MainCharacter::RefillAnimationStart(float fillAnimationDuration, glm::vec3 target) {
  _activeCharacterType = _characterType;
  if (_characterType != CharacterType::Normal) ChangeCharacterMode(CharacterType::Normal);
  UseAnimatorController(_defaultAnimatorController);
  FaceTowards(target);
  Focus(fillAnimationDuration);
  ShowCarryingArea(false);
  if (auto* animator = _animator.get()) {
    animator->SetBool(kRefillFlag, true);
    animator->Play(kRefillState);
  }
}

void MainCharacter::RefillAnimationEnd() {
  ShowCarryingArea(true);
  if (auto* animator = _animator.get()) animator->SetBool(kRefillFlag, false);
  ChangeCharacterMode(_activeCharacterType);
  // Unlike the end of a call, this asks for a camera focus, which takes effect only when the
  // jetpack comes back.
  IncreaseSpeed(_activeCharacterType == CharacterType::Jetpack, true);
}

void MainCharacter::StartMoneyAnimation(const engine::Transform& target) {
  engine::GameObject* stream = _moneyAnimation.get();
  if (!stream) return;
  stream->SetActive(true);
  // Turns the stream of money towards the target about the vertical axis, whatever the height
  // difference.
  stream->transform().SetEulerAngles({0, YawTowards(stream->transform().position(), target.position()), 0});
}

void MainCharacter::StopMoneyAnimation() {
  if (auto* stream = _moneyAnimation.get()) stream->SetActive(false);
}

void MainCharacter::ClimbTheStairs(glm::vec3 Target) {
  // A second request during a climb is ignored, so two routines never pull the figure towards
  // different targets.
  if (_climbControl) return;
  StartCoroutine(Climb(Target));
}

// The target is taken by value because the routine lives on across frames, after the caller's
// argument may be gone.
engine::Routine MainCharacter::Climb(glm::vec3 target) {
  _climbControl = true;
  SetRunning(true);
  FaceTowards(target);
  const glm::vec3 start = transform().position();
  float elapsed = 0;
  while (elapsed < kClimbSeconds) {
    // The elapsed seconds serve directly as the fraction of the way: after 0.25 seconds the figure
    // is a quarter of the way there, and from 1 second on it stays at the target.
    transform().SetPosition(glm::mix(start, target, std::clamp(elapsed, 0.0f, 1.0f)));
    co_await engine::NextFrame();
    elapsed += static_cast<float>(time().deltaTime());
  }
  SetRunning(false);
  _climbControl = false;
}

void MainCharacter::PlayStepSound(std::string isLeft) {
  // Exactly "yes" means the left foot; any other text, the empty one included, plays the right
  // step.
  PlayEffect(isLeft == "yes" ? SoundEffectName::StepL : SoundEffectName::StepR);
}

}  // namespace pizzeria
