#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/props/DoorController.h"

namespace pizzeria {

// The shop's entrance: two leaves that slide into their frame (their scales shrink)
// while people pass and slide out again behind the last one.
class MainDoorController : public DoorController {
 public:
  bool IsOpen() const override;
  bool IsClose() const override;
  // Bound to the end of the door's build-up animation: the door moves by code after it.
  void DeActiveAnimator();

  void Awake() override;

  static void RegisterFields(engine::FieldTable<MainDoorController>& t) {
    t.Inherit<DoorController>()
        .Field("doorR", &MainDoorController::doorR)
        .Field("doorL", &MainDoorController::doorL)
        .Field("doorROpenScale", &MainDoorController::doorROpenScale)
        .Field("doorRCloseScale", &MainDoorController::doorRCloseScale)
        .Field("doorLOpenScale", &MainDoorController::doorLOpenScale)
        .Field("doorLCloseScale", &MainDoorController::doorLCloseScale);
  }

 protected:
  engine::Routine OpenDoor() override;
  engine::Routine CloseDoor() override;

 private:
  void ScaleLeaves(const glm::vec3& rightTarget, const glm::vec3& leftTarget);
  bool LeavesAt(const glm::vec3& rightTarget, const glm::vec3& leftTarget) const;

  engine::Handle<engine::GameObject> doorR;
  engine::Handle<engine::GameObject> doorL;
  glm::vec3 doorROpenScale{0.1f, 1, 1};
  glm::vec3 doorRCloseScale{1, 1, 1};
  glm::vec3 doorLOpenScale{0.1f, 1, 1};
  glm::vec3 doorLCloseScale{1, 1, 1};
};

}  // namespace pizzeria
