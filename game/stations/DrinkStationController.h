#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/stations/StationController.h"

namespace engine {
class Collider;
}

namespace pizzeria {

class FollowController;
class MainCharacter;
class MoneyController;

// The drink station sells on its own: every `_operationSpeed` seconds it calls a
// customer to its counter, pours one cup while the customer drinks and pays the
// drink into its money pile. Each cup empties the box by `_cupSize` percent; when
// the box cannot fill another cup the station stops calling, shows its refill
// prompt over itself, and the player standing at it refills the box.
class DrinkStationController : public StationController {
 public:
  // Screen units between the station's point on the screen and its prompt.
  static constexpr float kPromptOffset = 340;
  // The first customer comes this long after the station starts.
  static constexpr float kFirstCustomerDelay = 2;

  // The customer at the counter lifted its cup: the pour begins.
  void StartDrinkAnimation();

  float emptyRatio() const { return _emptyRatio; }
  bool isEmpty() const { return _isEmpty; }
  bool isWaitingCustomer() const { return _isWaitingCustomer; }
  bool isFillAnimationActive() const { return _isFillAnimationActive; }
  bool isPouring() const { return _isPouring; }
  // Drinks paid for since the shop opened.
  long drinksSold() const { return _drinksSold; }
  int price() const { return _price; }
  float cupSize() const { return _cupSize; }
  engine::GameObject* prompt() const { return _overlayHandler.get(); }
  engine::GameObject* lastCustomer() const { return _newCustomerHandler.get(); }
  MoneyController* moneyController() const { return _moneyController.get(); }
  engine::Transform* queuePosition() const { return _queuePosition.get(); }

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<DrinkStationController>& t);

 private:
  bool IsEmpty() const { return _isEmpty; }
  void SetIsEmpty(bool value);
  void CallCustomer();
  void SetFaucet(float weight);
  void SetDrinkBox(float weight);
  engine::Routine Pour();
  engine::Routine Refill(float duration);

  engine::Handle<MoneyController> _moneyController;
  int _price = 0;
  float _cupSize = 20;
  engine::Handle<engine::Transform> _queuePosition;
  engine::Handle<engine::SkinnedMeshRenderer> _faucetMesh;
  engine::Handle<engine::SkinnedMeshRenderer> _drinkBoxMesh;
  float _faucetAnimationDuration = 0.3f;
  float _drinkAnimationDuration = 1;
  float _fillAnimationDuration = 2;
  engine::TemplateRef _overlayTemplate;
  engine::Handle<engine::RectTransform> _parent;
  float _emptyRatio = 0;
  bool _isEmpty = false;
  bool _isWaitingCustomer = false;
  bool _isFillAnimationActive = false;
  engine::Handle<MainCharacter> _mainCharacter;
  engine::Handle<engine::GameObject> _newCustomerHandler;
  engine::Handle<FollowController> _followController;
  engine::Handle<engine::GameObject> _overlayHandler;
  bool _isPouring = false;
  long _drinksSold = 0;
};

}  // namespace pizzeria
