#include "game/characters/ObjectController.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioController.h"
#include "game/audio/Haptics.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/level/LevelManager.h"

namespace pizzeria {
namespace {

// Turns take the short way about z: a start 350° away from the target ends at
// target + 360 instead of turning back through 180°.
glm::vec3 ShortWayAboutZ(const glm::vec3& start, glm::vec3 target) {
  if (start.z - target.z > 180.0f) target.z += 360.0f;
  return target;
}

float Progress(double elapsed, float duration) {
  return std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}

}  // namespace

// An item that comes or goes changes what the item check counts: it counts afresh.
ObjectController::ObjectController() { ItemInvariantCheck::NoteRebuild(); }
ObjectController::~ObjectController() { ItemInvariantCheck::NoteRebuild(); }

void ObjectController::Awake() {
  if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
    _objectBounds = renderer->bounds();
  }
}

// A parked item must stay switched off: the check looks at an item that is switched on.
void ObjectController::OnEnable() { ItemInvariantCheck::NoteSwitchedOn(*this); }

void ObjectController::OnDisable() {
  // Parking the item stops its routines; a reused item must not think it still moves.
  _isMovingNow = false;
  _isShakingNow = false;
}

void ObjectController::MoveToDestination(glm::vec3 destination, glm::vec3 targetEuler, bool isMainCharacter,
                                         bool destroyItself) {
  StopCoroutine(_routineHandler);
  _routineHandler = StartCoroutine(Flight(destination, targetEuler, isMainCharacter, destroyItself));
}

void ObjectController::ShakeObjects(glm::vec3 destination, glm::vec3 targetEuler) {
  if (_isMovingNow) {
    _targetDestination = destination;  // the flight bends towards the new end
    return;
  }
  StopCoroutine(_shakeRoutineHandler);
  _shakeRoutineHandler = StartCoroutine(Shake(destination, targetEuler));
}

engine::Routine ObjectController::Flight(glm::vec3 destination, glm::vec3 targetEuler, bool isMainCharacter,
                                         bool destroyItself) {
  engine::Transform& pose = transform();
  _isMovingNow = true;
  const double start = time().time();
  const glm::vec3 startPosition = pose.localPosition();
  const glm::vec3 startEuler = pose.localEulerAngles();
  _targetDestination = destination;
  _targetEuler = ShortWayAboutZ(startEuler, targetEuler);

  while (time().time() - start < _animationDuration) {
    const float t = Progress(time().time() - start, _animationDuration);
    const float arc = kArcHeight * std::sin(t * glm::pi<float>());
    pose.SetLocalPosition(glm::mix(startPosition, _targetDestination, t) + glm::vec3(0, arc, 0));
    pose.SetLocalEulerAngles(glm::mix(startEuler, _targetEuler, t));
    co_await engine::NextFrame();
  }

  pose.SetLocalPosition(_targetDestination);
  pose.SetLocalEulerAngles(_targetEuler);
  Land(isMainCharacter);
  // Cleared before parking: parking stops this routine.
  _isMovingNow = false;
  if (destroyItself) {
    if (LevelManager* level = LevelManager::Instance) level->DestroyObject(gameObject());
  }
}

void ObjectController::Land(bool isMainCharacter) {
  if (!isMainCharacter) return;
  if (engine::ParticleSystem* puff = _puffEffect.get()) puff->Play();
  if (AudioController* audio = AudioController::Instance)
    audio->PlayEffect(SoundEffectName::Pop, SoundEffectOption::InOrder);
  Haptics::Pop();
}

engine::Routine ObjectController::Shake(glm::vec3 destination, glm::vec3 targetEuler) {
  engine::Transform& pose = transform();
  _isShakingNow = true;
  const double start = time().time();
  const glm::vec3 startPosition = pose.localPosition();
  const glm::vec3 startEuler = pose.localEulerAngles();
  const glm::vec3 endEuler = ShortWayAboutZ(startEuler, targetEuler);

  while (time().time() - start < _shakeAnimationDuration) {
    const float t = Progress(time().time() - start, _shakeAnimationDuration);
    pose.SetLocalPosition(glm::mix(startPosition, destination, t));
    pose.SetLocalEulerAngles(glm::mix(startEuler, endEuler, t));
    co_await engine::NextFrame();
  }

  pose.SetLocalPosition(destination);
  pose.SetLocalEulerAngles(endEuler);
  _isShakingNow = false;
}

ENGINE_REGISTER_COMPONENT(ObjectController)

}  // namespace pizzeria
