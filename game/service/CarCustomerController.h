#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/scene/FieldRegistry.h"
#include "game/service/CustomerController.h"

namespace pizzeria {

// A drive-through car: drives to the window's queue point, stops behind the car
// ahead by its own forward rays, takes its order and drives off to its exit.
class CarCustomerController : public CustomerController {
 public:
  // The rays reach this far ahead of the car.
  static constexpr float kRayLength = 2.0f;
  static constexpr std::string_view kCarTag = "CarTag";

  void SetNewDestination(glm::vec3 Destination, engine::Transform* queueTransform) override;
  // Cars neither eat nor walk out: they drive to their exit when served.
  void StartConsumption() override {}
  void EndConsumption() override {}
  void StartMovingToExit() override {}
  int GetObject(engine::GameObject& item) override;
  void UpdateSpeed() override;

  int objectCount() const { return _objectCount; }

  void Update() override;

  static void RegisterFields(engine::FieldTable<CarCustomerController>& t) {
    t.Inherit<CustomerController>().Field("_objectCount", &CarCustomerController::_objectCount);
  }

  // The last results of the forward, forward-left and forward-right rays.
  engine::RaycastHit hitForward;
  engine::RaycastHit hitLeft;
  engine::RaycastHit hitRight;

 private:
  // Casts the three rays; true when one of them meets another car.
  bool CarAhead();

  int _objectCount = 0;
};

}  // namespace pizzeria
