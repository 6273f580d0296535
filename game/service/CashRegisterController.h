#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/money/MoneyController.h"
#include "game/service/RegisterType.h"
#include "game/stations/StationController.h"

namespace pizzeria {

class CustomerController;

// A walk-in counter or a drive-through window. It spawns its own customers at a
// fixed pace into a queue, hands its stock to the head customer one item per
// operation interval while it is attended (the player on the desk or a hired
// cashier), turns each completed order into money on its pile, and sends eat-in
// guests to the table manager. Its stock is its receiving stack.
class CashRegisterController : public StationController {
 public:
  // The top stock item, taken off the stock; none when the stock is empty.
  engine::GameObject* SetTheObject() override;
  // Hires the cashier: the register sells from then on without the player.
  void UpgradeStaff() override;
  void UpdatePrice(UpgradeTypes upgradeType, float rate) override;
  // A table can seat the head customer: hands it over and moves the queue up,
  // or none while the head has not received its whole order.
  CustomerController* AvailableTableAlert();

  RegisterType registerType() const { return _registerType; }
  int price() const { return _price; }
  bool isTakeAway() const { return _isTakeAway; }
  const std::vector<engine::Handle<engine::GameObject>>& customerQueue() const { return _customerQueueList; }
  float elapsedTimeForCustomer() const { return _elapsedTimeForCustomer; }
  bool lookingForTable() const { return _lookingForTable; }
  bool isFirstSale() const { return _isFirstSale; }
  bool isCashierActive() const { return _isCashierActive; }
  bool isPlayerOnDesk() const { return _isPlayerOnDesk; }
  int saledCount() const { return _saledCount; }
  int tutorialSaleCount() const { return _tutorialSaleCount; }
  // Items of the orders completed since the shop opened.
  long soldItems() const { return _soldItems; }
  MoneyController* moneyController() const { return _moneyController.get(); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<CashRegisterController>& t);

  static constexpr std::string_view kCashierSaleTrigger = "Sale";

 private:
  void Sale();
  void CustomerSpawnController();
  void ReOrderCustomers();
  engine::Routine PlaceholderScale(bool isScaleUp);
  // The sales counter and the sales achievements, for a completed order.
  void CountSales();
  void ReportSalesTutorialStep();
  void SetPlaceholderMaterial(const engine::Material& material);
  CustomerController* HeadCustomer() const;

  float _customerSpawnSpeed = 5;
  int _maxQueueLenght = 3;
  engine::Handle<engine::Transform> _queuePosition;
  engine::Handle<engine::GameObject> _cashier;
  engine::Handle<MoneyController> _moneyController;
  int _price = 0;
  RegisterType _registerType = RegisterType::Normal;
  engine::Material _placeHolder;
  engine::Material _emptyPlaceHolder;
  engine::Handle<engine::MeshRenderer> _placeholderMeshRenderer;
  engine::Handle<engine::Transform> _diePosition;
  bool _isTakeAway = false;
  std::vector<engine::Handle<engine::GameObject>> _customerQueueList;
  float _elapsedTimeForCustomer = 0;
  bool _lookingForTable = false;
  engine::Handle<engine::Animator> _cashierAnimator;
  bool _isFirstSale = true;
  bool _isCashierActive = false;
  bool _isPlayerOnDesk = false;
  glm::vec3 _placeHolderFirstScale{1, 1, 1};
  int _saledCount = 0;
  int _tutorialSaleCount = 0;
  long _soldItems = 0;
};

}  // namespace pizzeria
