/*
 * Trigger callbacks drive the exchange of items, and Update drives the doors. OnTriggerEnter sets
 * the pace; OnTriggerStay counts the time and picks GetObject or SetObject by the zone's tag. Both
 * work on the end of one stack, so the item taken last leaves first. The first item taken with
 * empty hands sets _activeObjectType, which then decides what may join the stack. RaycastDetector
 * keeps its own flag and does not touch the stack.
 */
#include "game/characters/HumanController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastFilter.h"
#include "game/characters/ObjectController.h"
#include "game/characters/SlotHeight.h"
#include "game/level/LevelManager.h"
#include "game/props/DoorController.h"
#include "game/props/DoorHelper.h"
#include "game/stations/GetSetController.h"
#include "game/stations/StationController.h"

namespace pizzeria {
namespace {

// A trash stack starts lower, so that the bags sit in the hands.
constexpr float kTrashCarryingDrop = 0.28f;
// A full load moves in about this long.
constexpr float kFullLoadSeconds = 0.6f;
// Capacities up to 6 end at this bound: 3 would give 0.2 s and is held to 0.1 s, while 12 gives
// 0.05 s.
constexpr float kSlowestSwap = 0.1f;
// Shorter than a physics step of 0.02 s, so a trash zone can take one item on each step.
constexpr float kTrashSwap = 0.001f;
// Sums of physics steps drift below the interval they should reach (five steps of
// 0.02 s add up to 0.099999994); the drift must not cost a whole extra step.
constexpr float kSwapTolerance = 1e-5f;
// The door ray starts one unit above the feet and reaches three units.
constexpr float kDoorRayLift = 1.0f;
constexpr float kDoorRayLength = 3.0f;
constexpr std::string_view kDoorTag = "DoorTag";
constexpr std::string_view kDoorBackSideTag = "DoorBackSideTag";

bool IsZoneTag(const std::string& tag) {
  return tag == HumanController::kServerTag || tag == HumanController::kReceiverTag ||
         tag == HumanController::kTrashTag;
}

}  // namespace

void HumanController::Awake() {
  _animator = gameObject().GetComponent<engine::Animator>();
  // The resting place is remembered because GetObject lowers the area for trash. Starting from
  // this value each time keeps the drops from adding up.
  if (engine::GameObject* area = _carryingArea.get()) _firstPosOfCarryingArea = area->transform().localPosition();
}

void HumanController::Start() { _levelManager = LevelManager::Instance; }

void HumanController::Update() { RaycastDetector(); }

float HumanController::ObjectHeightMultiplier() const { return SlotHeight::Multiplier(_activeObjectType); }

// Without a carrying area the items hang on the carrier itself, so the stack still has a parent.
engine::GameObject& HumanController::StackParent() const {
  engine::GameObject* area = _carryingArea.get();
  return area ? *area : gameObject();
}

void HumanController::SetCarryingAnimation(bool carrying) {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kCarryingFlag, carrying);
}

void HumanController::OnTriggerEnter(engine::Collider& other) {
  float interval = kTrashSwap;
  if (!other.gameObject().CompareTag(kTrashTag)) {
    // A capacity of 0 waits longest; a large one is held to one item per physics step.
    interval = _maxCapacity > 0    ? std::clamp(kFullLoadSeconds / static_cast<float>(_maxCapacity), 0.0f, kSlowestSwap)
               : _maxCapacity == 0 ? kSlowestSwap
                                   : 0.0f;
  }
  _swapFrequency = interval;
  _elapsedTimeForSwap = interval;  // the first exchange comes with the first stay
}

void HumanController::OnTriggerStay(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  // Leaving before the time is added keeps triggers that are not zones from speeding up the
  // exchange.
  if (!IsZoneTag(tag)) return;
  _elapsedTimeForSwap += static_cast<float>(time().deltaTime());
  if (_elapsedTimeForSwap + kSwapTolerance < _swapFrequency) return;
  // The timer restarts even when nothing changes hands below, so a failed try waits a full
  // interval. Time beyond the interval is dropped, which limits each call to one exchange.
  _elapsedTimeForSwap = 0;

  auto* zone = other.gameObject().GetComponent<GetSetController>();
  if (!zone) return;
  if (tag == kServerTag) {
    // A stack holds one kind, so a loaded carrier takes only what matches. Empty hands skip that
    // test, because _activeObjectType then still names the previous load.
    const bool hasRoom = carriedCount() < _maxCapacity || _activeObjectType == ObjectType::Trash;
    if (hasRoom && (_carryingObjectsList.empty() || _activeObjectType == zone->ServedProductType)) GetObject(*zone);
  } else if (!_carryingObjectsList.empty()) {
    SetObject(*zone);
  }
}

void HumanController::OnTriggerExit(engine::Collider& /*other*/) {
  // The flag is set again from the stack itself, so it agrees with the load on leaving.
  SetCarryingAnimation(!_carryingObjectsList.empty());
}

void HumanController::GetObject(GetSetController& zone) {
  StationController* station = zone.stationController();
  if (!station) return;
  // Despite its name, this call hands an item out of the station. On null the take ends before the
  // stack or the animation changes.
  engine::GameObject* item = station->SetTheObject();
  if (!item) return;
  auto* itemController = item->GetComponent<ObjectController>();

  // The kind must be known before the steps below, since the height of the carrying area, the
  // guided step and the slot height all depend on it.
  if (_carryingObjectsList.empty()) {
    if (itemController) _activeObjectType = itemController->ProductType();
    if (engine::GameObject* area = _carryingArea.get()) {
      glm::vec3 position = _firstPosOfCarryingArea;
      if (_activeObjectType == ObjectType::Trash) position.y -= kTrashCarryingDrop;
      area->transform().SetLocalPosition(position);
    }
  }
  ReportCharacterStep(false);

  item->SetParent(&StackParent(), true);
  _carryingObjectsList.push_back(StackObject{item});
  if (itemController) {
    // The new item is already counted: with a height of 0.5 and a multiplier of 0.5 a slot is
    // 0.25, so the third item goes to 0.75 above the base.
    const float slot = itemController->ObjectBounds().size().y * ObjectHeightMultiplier();
    itemController->MoveToDestination(glm::vec3(0, 1, 0) * (slot * static_cast<float>(carriedCount())), glm::vec3(0),
                                      IsPlayer(), false);
  }
  SetCarryingAnimation(true);
  if (IsPlayer()) ApplyAnimationToNewObject();
}

void HumanController::SetObject(GetSetController& zone) {
  if (!zone.GetInteractionHandler()) return;  // the station's receiving area is full
  // Reported before the station decides: it also counts when the station refuses the kind.
  ReportCharacterStep(true);

  StationController* station = zone.stationController();
  if (!station) return;
  // The caller must make sure the stack is not empty, as OnTriggerStay does; back() has no meaning
  // on an empty one.
  engine::GameObject* top = _carryingObjectsList.back().StackObjectHandler.get();
  if (!top) {
    // The item was destroyed while carried; forget its place.
    _carryingObjectsList.pop_back();
  } else {
    // The item leaves the stack only once the station has accepted it. A refused item stays on top
    // and is offered again after the next interval.
    if (!station->GetTheObject(*top, IsPlayer())) return;
    _carryingObjectsList.pop_back();
  }
  if (_carryingObjectsList.empty()) SetCarryingAnimation(false);
}

void HumanController::ReportCharacterStep(bool isSetStep) {
  if (!_isMainCharacter) return;
  LevelManager* level = _levelManager.get();
  // The handle from Start may be empty, so the current instance is asked as well.
  if (!level) level = LevelManager::Instance;
  if (!level || !level->isTutorialPhaseActive) return;
  // Kind and direction must both match: a step that waits for a pizza to be put down is not
  // completed by taking one.
  if (level->TutorialTargetObject != _activeObjectType || level->TutorialMode != isSetStep) return;
  if (level->TutorialCheckTargetHandler != TutorialCheckTarget::Character) return;
  level->StationUnlocked();
}

void HumanController::RaycastDetector() {
  engine::RaycastHit hit;
  bool hitSomething = false;
  if (auto* physics = engine().FindSystem<engine::PhysicsWorld>()) {
    const glm::vec3 origin = transform().position() + glm::vec3(0, kDoorRayLift, 0);
    // The carrier's own body is not something overhead.
    engine::RaycastFilter notMine;
    notMine.ignore = &gameObject();
    hitSomething = physics->Raycast(origin, transform().up(), hit, kDoorRayLength, notMine);
  }

  if (hitSomething) {
    // The door gets one open call per passage. The flag stays set while the ray hits anything at
    // all, not just the door.
    if (_inOutDoor) return;
    if (hit.tag != kDoorTag && hit.tag != kDoorBackSideTag) return;
    auto* helper = hit.gameObject()->GetComponent<DoorHelper>();
    DoorController* door = helper ? helper->GetDoorController() : nullptr;
    if (!door) return;
    // Remembered so that the close call reaches the door that was opened, even though the ray no
    // longer hits it.
    _doorController = door;
    door->OpenDoorController(hit.tag == kDoorBackSideTag);
    _inOutDoor = true;
  } else if (_inOutDoor) {
    if (DoorController* door = _doorController.get()) door->CloseDoorController();
    // Cleared even when the door no longer exists; otherwise no later door would open.
    _inOutDoor = false;
  }
}

void HumanController::RegisterFields(engine::FieldTable<HumanController>& t) {
  t.Field("_maxCapacity", &HumanController::_maxCapacity)
      .Field("_carryingArea", &HumanController::_carryingArea)
      .Field("_isMainCharacter", &HumanController::_isMainCharacter)
      .Field("_carryingObjectsList", &HumanController::_carryingObjectsList)
      .Field("_activeObjectType", &HumanController::_activeObjectType);
}

}  // namespace pizzeria
