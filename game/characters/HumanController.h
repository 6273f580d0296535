#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/characters/ItemStack.h"
#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/StackObject.h"

namespace engine {
class Collider;
}

namespace pizzeria {

class DoorController;
class GetSetController;
class LevelManager;

// The base of everyone who carries items: the player's character, the waiters and
// the customers. It keeps a stack of carried items on its carrying area and, while
// its collider stands in a station's zone, takes items from "Server" zones and
// drops them into "Receiver" and "Trash" zones, one at a time, at a pace set by
// its capacity. Its door ray opens the doors it walks through.
class HumanController : public engine::Component {
 public:
  // The slot multiplier of the kind being carried.
  float ObjectHeightMultiplier() const;
  // Called after the player's character took an item (the character re-lays its stack).
  virtual void ApplyAnimationToNewObject() {}
  // Opens the door overhead when the ray starts hitting one, closes it when the
  // ray hits nothing any more.
  void RaycastDetector();

  const std::vector<StackObject>& carryingObjects() const { return _carryingObjectsList.entries(); }
  int carriedCount() const { return static_cast<int>(_carryingObjectsList.size()); }
  int maxCapacity() const { return _maxCapacity; }
  // The kind of the carried stack; kept after the stack empties.
  ObjectType activeObjectType() const { return _activeObjectType; }
  engine::GameObject* carryingArea() const { return _carryingArea.get(); }
  float swapFrequency() const { return _swapFrequency; }
  bool isInOutDoor() const { return _inOutDoor; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<HumanController>& t);

  // The zone tags and the animation flag of carrying.
  static constexpr std::string_view kServerTag = "Server";
  static constexpr std::string_view kReceiverTag = "Receiver";
  static constexpr std::string_view kTrashTag = "Trash";
  static constexpr std::string_view kPlayerTag = "PlayerTag";
  static constexpr std::string_view kCarryingFlag = "isCarryingAnything";

 protected:
  bool IsPlayer() const { return gameObject().CompareTag(kPlayerTag); }
  void SetCarryingAnimation(bool carrying);

  // Most items carried at once; a trash stack has no limit. Set by the subclass.
  int _maxCapacity = 0;
  // The base of the carried stack; carried items are its children.
  engine::Handle<engine::GameObject> _carryingArea;
  // Only the player's character: the guided steps watch what it takes and drops.
  bool _isMainCharacter = false;
  ItemStack _carryingObjectsList{this};
  engine::Handle<engine::Animator> _animator;
  engine::Handle<LevelManager> _levelManager;
  float _elapsedTimeForSwap = 0;
  float _swapFrequency = 0;
  glm::vec3 _firstPosOfCarryingArea{0, 0, 0};
  ObjectType _activeObjectType = ObjectType::Pizza;
  bool _inOutDoor = false;
  engine::Handle<DoorController> _doorController;

 private:
  // One take from a serving zone, one drop into a receiving or trash zone.
  void GetObject(GetSetController& zone);
  void SetObject(GetSetController& zone);
  // Reports a guided step that watches the player's character taking (isSetStep
  // false) or putting down (true) the watched item kind.
  void ReportCharacterStep(bool isSetStep);
  engine::GameObject& StackParent() const;
};

}  // namespace pizzeria
