#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/service/CustomerController.h"

namespace pizzeria {

// A walk-in customer: queues at a counter, takes its order item by item, then
// leaves with it, waits for a table and eats there, or drinks at the drink
// station. Its clips call ActivateBottle, StartDrinking, DeactivateBottle and
// StartMovingToExit at their key frames.
class NormalCustomerController : public CustomerController {
 public:
  void SetNewDestination(glm::vec3 Destination, engine::Transform* queueTransform) override;
  int GetObject(engine::GameObject& item) override;
  void UpdateSpeed() override;

  void ActivateBottle();
  void DeactivateBottle();
  // Starts the pour of the drink station that called this customer.
  void StartDrinking();

  bool isShowAngryBefore() const { return _isShowAngryBefore; }

  void OnEnable() override;
  void Update() override;

  static void RegisterFields(engine::FieldTable<NormalCustomerController>& t) {
    t.Inherit<CustomerController>()
        .Field("_bottleObject", &NormalCustomerController::_bottleObject)
        .Field("_isShowAngryBefore", &NormalCustomerController::_isShowAngryBefore);
  }

 private:
  void QueueStep();
  void ObeyStep();
  void WaitingStep();
  void DrinkStep();

  engine::Handle<engine::GameObject> _bottleObject;
  // The no-seat warning is showing.
  bool _isShowAngryBefore = false;
};

}  // namespace pizzeria
