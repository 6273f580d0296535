#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimatorControllerRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/audio/SoundEffectName.h"
#include "game/characters/CharacterObjects.h"
#include "game/characters/CharacterType.h"
#include "game/characters/HumanController.h"
#include "game/vocabulary/TutorialOptions.h"

namespace pizzeria {

class CameraController;

// The restaurant owner, steered by the joystick. It runs with its carried stack
// bent along an arc, shows a sign over a full stack, and switches between its
// normal, jetpack and phone modes, each with its own models, animations and speed.
class MainCharacter : public HumanController {
 public:
  static constexpr float _firstMovementSpeed = 1.7f;
  static constexpr float kJetpackMovementSpeed = 3.4f;
  // Where the stack sits while flying with the jetpack.
  static constexpr glm::vec3 kJetpackStackPosition{0.0f, 0.9f, 0.56f};
  // The running stack bends along a circle of this radius.
  static constexpr float kBendRadius = 10.0f;
  // The full-stack sign floats this high above the top of the stack.
  static constexpr float kMaxWarningLift = 0.7f;
  static constexpr float kDustWhileMoving = 10.0f;
  static constexpr float kClimbSeconds = 1.0f;

  // Enters the jetpack mode (isActive) or leaves it; a focus on the character
  // marks the start of a bonus when isCameraMoveActive.
  void IncreaseSpeed(bool isActive, bool isCameraMoveActive);
  // Doubles the capacity while the capacity bonus runs.
  void IncreaseCapacity(bool isActive);
  // The player-speed feature: the running animation's pace and the distance covered.
  void UpdateSpeed(float playerSpeed);
  // The player-capacity feature; doubled while the capacity bonus runs.
  void UpdateCapacity(float capacity);
  float GetSpeed() const { return _movementSpeed; }

  // The player answers the phone: phone mode, facing the phone, the stack put away.
  void PhoneAnimationStart(glm::vec3 target);
  // The end of the phone animation: back to the mode before the call.
  void PhoneAnimationEnd();
  // The drink refill pose, facing the station, for fillAnimationDuration seconds of focus.
  void RefillAnimationStart(float fillAnimationDuration, glm::vec3 target);
  void RefillAnimationEnd();
  // The money stream towards an upgrade pad while paying.
  void StartMoneyAnimation(const engine::Transform& target);
  void StopMoneyAnimation();
  // Walks to the top (or bottom) of the stairs in one second, without input.
  void ClimbTheStairs(glm::vec3 Target);
  // Footsteps of the running animation: "yes" is the left foot.
  void PlayStepSound(std::string isLeft);

  // Lays the carried stack out straight, or bent for running.
  void ObjectAnimation(bool isMovingNow);
  void ApplyAnimationToNewObject() override;

  // The level's player-speed and player-capacity feature values. The level
  // manager hands them over through UpdateSpeed and UpdateCapacity; the character
  // keeps the last ones (speed 1 and the scene's capacity until then).
  float PlayerSpeed() const { return _playerSpeed; }
  float PlayerCapacity() const { return _playerCapacity; }

  // Told when the phone call has been answered (the phone's AnsweredPhone).
  void SetPhoneAnswered(std::function<void()> answered) { _phoneAnswered = std::move(answered); }

  TutorialOptions TutorialOption() const { return _tutorialOption; }
  void SetTutorialOption(TutorialOptions option) { _tutorialOption = option; }

  CharacterType characterType() const { return _characterType; }
  CharacterType activeCharacterType() const { return _activeCharacterType; }
  bool isCharacterMoving() const { return _isCharacterMoving; }
  bool isCapacityBonusActive() const { return _isCapacityBonusActive; }
  bool isClimbing() const { return _climbControl; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  static void RegisterFields(engine::FieldTable<MainCharacter>& t);

  static constexpr std::string_view kRunningFlag = "isRunning";
  static constexpr std::string_view kRefillFlag = "isRefillActive";
  static constexpr std::string_view kRunMultiplier = "RunMultiplier";
  static constexpr std::string_view kRefillState = "Refill";

 private:
  void ChangeCharacterMode(CharacterType type);
  void UseAnimatorController(const engine::AnimatorControllerRef& controller);
  void SetDust(float multiplier);
  void SetRunning(bool running);
  void FaceTowards(glm::vec3 target);
  void Focus(float duration);
  void ShowCarryingArea(bool visible);
  void PlayEffect(SoundEffectName name);
  void PlayOwnClip(const engine::AudioClip& clip);
  void UpdateMaxWarning();
  engine::Routine Climb(glm::vec3 target);

  engine::Handle<engine::ParticleSystem> _runningDust;
  engine::AnimatorControllerRef _jetpackAnimatorController;
  engine::AnimatorControllerRef _phoneAnimatorController;
  // The restaurant phone's object; its answer goes through SetPhoneAnswered.
  engine::Handle<engine::GameObject> _phone;
  engine::AudioClip _jetpackIdle;
  engine::AudioClip _jetpackMove;
  engine::Handle<engine::GameObject> _moneyAnimation;
  engine::Handle<engine::GameObject> _maxWarning;
  engine::Handle<CameraController> _mainCameraHandler;
  std::vector<CharacterObjects> _characterObjects;
  engine::AnimatorControllerRef _defaultAnimatorController;
  engine::Handle<engine::CharacterMotion> _characterController;
  float _movementSpeed = _firstMovementSpeed;
  glm::vec3 _firstPositionOfStack{0, 0, 0};
  CharacterType _characterType = CharacterType::Normal;
  CharacterType _activeCharacterType = CharacterType::Normal;
  bool _isCharacterMoving = false;
  engine::Handle<engine::AudioSource> _audioSource;
  bool _isCapacityBonusActive = false;
  bool _climbControl = false;
  TutorialOptions _tutorialOption{};
  float _playerSpeed = 1;
  float _playerCapacity = 0;
  std::function<void()> _phoneAnswered;
};

}  // namespace pizzeria
