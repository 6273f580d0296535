#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/delivery/PointerPlacement.h"

namespace pizzeria {

class LevelManager;
class MotorcycleController;
class PhoneController;

// The shop's phone orders. After `_visitingFrequency` seconds without an order
// the phone rings for 30 s; answered, it sends the delivery motorcycle, which
// waits for pizza boxes and pays for each one delivered, straight into the coins.
// While an order runs, a pointer at the screen's edge shows where the phone or the
// motorcycle is, with a slider of the time running out. One order at a time.
class UberEatsController : public engine::Component {
 public:
  // The order cycle of the scene being played (lower case, as the shop's code names it).
  static UberEatsController* instance;

  // The offer of a completed delivery.
  static constexpr const char* kTitleKey = "COURIER";
  static constexpr const char* kDefinitionKey = "EARNED_MONEY";
  static constexpr const char* kAdName = "Bonus-Rewarded";
  static constexpr const char* kClaimKey = "GET_X2";
  static constexpr const char* kNoThanksKey = "NO_THANKS";
  // The pointer keeps this far inside the screen's edges, and hovers this high
  // over a target that is on screen.
  static constexpr float kEdgeInset = 110;
  static constexpr float kAboveMotorcycle = 450;
  static constexpr float kAbovePhone = 250;

  // Coins per delivered box in the shop "level-N": 40 × 3^(N − 1). A key without
  // a number counts as the first shop.
  static int PriceMultiplier(const std::string& levelKey);
  // The pointer for a target at viewport point (vx, vy) on a canvas of W × H units.
  static PointerPlacement PlacePointer(float vx, float vy, float canvasWidth, float canvasHeight,
                                       bool motorcycleTarget);

  // The call was answered: the motorcycle comes.
  void OrderTaken();
  // Nobody answered within the ringing time.
  void OrderMissed();
  // The motorcycle's order ended, complete or timed out, with this many boxes.
  void OrderCompleted(bool isSuccessfullyCompleted, int salePizzaCount);
  // Lets a new order start (the motorcycle does this itself when it has gone).
  void ReactivateOrderCycle() { _anyActiveOrder = false; }

  bool anyActiveOrder() const { return _anyActiveOrder; }
  bool targetChanged() const { return _targetChanged; }
  float elapsedTime() const { return _elapsedTime; }
  float visitingFrequency() const { return _visitingFrequency; }
  int priceMultiplier() const { return _priceMultiplier; }
  PhoneController* phone() const;
  MotorcycleController* motorcycle() const;
  engine::GameObject* pointer() const { return _pointerObject.get(); }
  // Deliveries answered and paid since the scene started, for the autoplay report.
  int ordersAnswered() const { return _ordersAnswered; }
  int ordersPaid() const { return _ordersPaid; }
  long coinsPaid() const { return _coinsPaid; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<UberEatsController>& t);

 private:
  void StartNewOrder();
  void DrawPointer();
  void ShowPointer(bool shown);
  void SetPointerIcon(const std::string& sprite);
  void Pay(long amount);

  engine::Handle<engine::GameObject> _phoneHandler;
  engine::Handle<engine::GameObject> _motorcycleHandler;
  engine::Handle<engine::GameObject> _pointerObject;
  engine::Handle<engine::RectTransform> _pointerObjectRectTransform;
  engine::Handle<engine::RectTransform> _pointerObjectImageRectTransform;
  engine::Handle<engine::RectTransform> _pointerObjectSliderRectTransform;
  engine::Handle<engine::RectTransform> _canvas;
  engine::Handle<engine::Slider> _cooldownSlider;
  std::string _motorSprite;
  std::string _telephoneSprite;
  std::string _bonusImage;
  float _visitingFrequency = 90;
  float _elapsedTime = 0;
  int _priceMultiplier = 40;
  bool _anyActiveOrder = false;
  engine::Handle<PhoneController> _phoneController;
  bool _targetChanged = false;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<MotorcycleController> _motorcycleController;
  int _ordersAnswered = 0;
  int _ordersPaid = 0;
  long _coinsPaid = 0;
};

}  // namespace pizzeria
