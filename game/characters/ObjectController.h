#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Bounds.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// The component of every item (pizza, box, trash bag, money, cone, soufflé). It
// knows the item's kind and its height, and it moves the item: a 0.25 s arc to its
// slot in a new stack, and the short shakes with which the player's stack bends.
class ObjectController : public engine::Component {
 public:
  ObjectController();
  ~ObjectController() override;

  ObjectType ProductType() const { return _productType; }
  // The bounds of the item's mesh when it was first created; only the height is used.
  const engine::Bounds& ObjectBounds() const { return _objectBounds; }

  // Flies from the current local pose to a local position and local Euler angles
  // (degrees) in an arc. A flight in progress is replaced; a shake is not stopped.
  // isMainCharacter adds the landing puff, sound and tick; destroyItself returns the
  // item to its pool when it lands.
  void MoveToDestination(glm::vec3 destination, glm::vec3 targetEuler, bool isMainCharacter, bool destroyItself);
  // During a flight, only moves the flight's end; otherwise a straight 0.15 s move.
  void ShakeObjects(glm::vec3 destination, glm::vec3 targetEuler);

  bool isMovingNow() const { return _isMovingNow; }
  bool isShakingNow() const { return _isShakingNow; }
  const glm::vec3& targetDestination() const { return _targetDestination; }
  const glm::vec3& targetEuler() const { return _targetEuler; }

  static constexpr float kAnimationDuration = 0.25f;
  static constexpr float kShakeAnimationDuration = 0.15f;
  // How far the arc of a flight rises above the straight path at mid-flight.
  static constexpr float kArcHeight = 3.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Kept by the item check: in how many places (stacks and pools) it counts the item,
  // how many of them are pools, and its last pass that looked at the item.
  mutable int itemCheckPlaces = 0;
  mutable int itemCheckParked = 0;
  mutable std::uint64_t itemCheckPass = 0;

  static void RegisterFields(engine::FieldTable<ObjectController>& t) {
    t.Field("_productType", &ObjectController::_productType).Field("_puffEffect", &ObjectController::_puffEffect);
  }

 private:
  engine::Routine Flight(glm::vec3 destination, glm::vec3 targetEuler, bool isMainCharacter, bool destroyItself);
  engine::Routine Shake(glm::vec3 destination, glm::vec3 targetEuler);
  void Land(bool isMainCharacter);

  ObjectType _productType = ObjectType::Pizza;
  engine::Handle<engine::ParticleSystem> _puffEffect;
  engine::RoutineHandle _routineHandler;
  engine::RoutineHandle _shakeRoutineHandler;
  const float _animationDuration = kAnimationDuration;
  const float _shakeAnimationDuration = kShakeAnimationDuration;
  bool _isMovingNow = false;
  bool _isShakingNow = false;
  glm::vec3 _targetDestination{0, 0, 0};
  glm::vec3 _targetEuler{0, 0, 0};
  engine::Bounds _objectBounds;
};

}  // namespace pizzeria
