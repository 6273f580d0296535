/*
 * Cycles through phone orders one at a time. LateUpdate adds up idle time and rings the phone once
 * it exceeds _visitingFrequency; the phone comes back through OrderTaken or OrderMissed. A taken
 * order passes to the motorcycle, and OrderCompleted pays for it and sends the courier off.
 * _anyActiveOrder holds the idle clock still while an order runs, and _targetChanged selects
 * whether the pointer follows the phone or the motorcycle. The pointer's geometry sits in the
 * static PlacePointer, which works on plain numbers without the scene.
 */
#include "game/delivery/UberEatsController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"
#include "game/delivery/MotorcycleController.h"
#include "game/delivery/PhoneController.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

UberEatsController* UberEatsController::instance = nullptr;

// The number is read from the text after the prefix, then the base price is tripled once per shop
// above the first: "level-3" gives 40, 120, 360. Text that is no number, or one too large for an
// int, makes stoi throw and counts as 1.
int UberEatsController::PriceMultiplier(const std::string& levelKey) {
  constexpr std::string_view kPrefix = "level-";
  int number = 1;
  if (levelKey.starts_with(kPrefix)) {
    try {
      number = std::stoi(levelKey.substr(kPrefix.size()));
    } catch (const std::exception&) {
      number = 1;
    }
  }
  // Keeps the product in a known range: "level-9" is priced like "level-4", at 1080, and zero or a
  // negative number like the first shop.
  number = std::clamp(number, 1, 4);
  int multiplier = 40;
  for (int i = 1; i < number; ++i) multiplier *= 3;
  return multiplier;
}

PointerPlacement UberEatsController::PlacePointer(float vx, float vy, float canvasWidth, float canvasHeight,
                                                  bool motorcycleTarget) {
  // Viewport coordinates run from 0 to 1 from a corner, while the pointer is placed from the
  // canvas centre. On a 1000 wide canvas vx = 0.5 gives x = 0 and vx = 1.2 gives x = 700, which is
  // later held at hx = 390.
  const float x = vx * canvasWidth - canvasWidth / 2;
  const float y = vy * canvasHeight - canvasHeight / 2;
  const float hx = canvasWidth / 2 - kEdgeInset;
  const float hy = canvasHeight / 2 - kEdgeInset;
  PointerPlacement placement;
  float pointerY = 0;
  if (-hx < x && x < hx && -hy < y && y < hy) {
    // On screen: the pointer hovers over the target and points down at it.
    pointerY = std::clamp(y + (motorcycleTarget ? kAboveMotorcycle : kAbovePhone), -hy, hy);
    placement.bodyAngle = -90;
    // The two angles add up to a full turn, so an icon carried by the body ends upright. In the
    // branch below they add up to zero for the same reason.
    placement.iconAngle = -270;
  } else {
    // atan2 answers between -180 and 180 degrees, and the shift brings that to 0 up to 360. A
    // target straight below gives -90 and becomes 270. A tiny negative angle can round to exactly
    // 360 when shifted, which the second test brings back to 0.
    float degrees = glm::degrees(std::atan2(y, x));
    if (degrees < 0) degrees += 360;
    if (degrees >= 360) degrees -= 360;
    placement.bodyAngle = degrees;
    placement.iconAngle = -degrees;
    pointerY = std::clamp(y, -hy, hy);
  }
  placement.position = {std::clamp(x, -hx, hx), pointerY};
  return placement;
}

void UberEatsController::Awake() { instance = this; }

void UberEatsController::OnDestroy() {
  // A controller that has taken over the static pointer in the meantime keeps it.
  if (instance == this) instance = nullptr;
}

void UberEatsController::Start() {
  if (engine::GameObject* motorcycle = _motorcycleHandler.get()) {
    _motorcycleController = motorcycle->GetComponent<MotorcycleController>();
  }
  if (engine::GameObject* phone = _phoneHandler.get()) _phoneController = phone->GetComponent<PhoneController>();
  if (!_phoneController.get() || !_motorcycleController.get()) {
    engine::Log::Error("UberEatsController on " + gameObject().Path() +
                       ": _phoneHandler needs a PhoneController and _motorcycleHandler a MotorcycleController");
  }
  ShowPointer(false);
  _elapsedTime = 0;
  _levelManager = LevelManager::Instance;
  if (const LevelManager* level = _levelManager.get()) _priceMultiplier = PriceMultiplier(level->CurrentLevel());
}

PhoneController* UberEatsController::phone() const { return _phoneController.get(); }
MotorcycleController* UberEatsController::motorcycle() const { return _motorcycleController.get(); }

void UberEatsController::LateUpdate() {
  if (_anyActiveOrder) DrawPointer();
  // The clock stands still during an order and was zeroed when that order started, so the full
  // waiting time passes between the end of one order and the next call.
  if (!_anyActiveOrder) _elapsedTime += static_cast<float>(time().deltaTime());
  if (_elapsedTime > _visitingFrequency) {
    StartNewOrder();
    _elapsedTime = 0;
  }
}

void UberEatsController::StartNewOrder() {
  PhoneController* phone = _phoneController.get();
  // Leaving before _anyActiveOrder is set keeps the idle clock running, so a shop without a phone
  // tries again after another full wait and shows no pointer.
  if (!phone) return;
  _anyActiveOrder = true;
  _targetChanged = false;
  SetPointerIcon(_telephoneSprite);
  ShowPointer(true);
  phone->IncomingCall(_cooldownSlider.get());
}

// Turns the pointer from the phone to the motorcycle and empties the bar that the ringing had
// filled, since the courier is given the same slider.
void UberEatsController::OrderTaken() {
  _targetChanged = true;
  ++_ordersAnswered;
  SetPointerIcon(_motorSprite);
  if (engine::Slider* slider = _cooldownSlider.get()) slider->SetValue(0);
  engine::GameObject* motorcycle = _motorcycleHandler.get();
  MotorcycleController* courier = _motorcycleController.get();
  if (!motorcycle || !courier) {
    // Nothing can come for the order: let the next call come instead.
    _anyActiveOrder = false;
    ShowPointer(false);
    return;
  }
  motorcycle->SetActive(true);
  courier->ConfigureMotor(_cooldownSlider.get());
}

void UberEatsController::OrderMissed() {
  _anyActiveOrder = false;
  ShowPointer(false);
}

// The bill is boxes times the shop's price: 3 boxes at 120 make 360, or 720 when doubled, and a
// negative count bills 0. An order that did not succeed is paid at once without an offer.
// _anyActiveOrder stays set here, so the next wait begins only after ReactivateOrderCycle clears
// it.
void UberEatsController::OrderCompleted(bool isSuccessfullyCompleted, int salePizzaCount) {
  ShowPointer(false);
  const long bill = static_cast<long>(std::max(0, salePizzaCount)) * _priceMultiplier;
  MotorcycleController* courier = _motorcycleController.get();
  UIManager* ui = UIManager::Instance;
  if (!isSuccessfullyCompleted || !ui) {
    Pay(bill);
    if (courier) courier->RouteDie();
    return;
  }
  // Every outcome of the offer pays once and sends the courier away; the first
  // one to come wins, so a late advertisement answer cannot pay again.
  auto settled = std::make_shared<bool>(false);
  const engine::Handle<UberEatsController> self(this);
  // The callbacks and the decline handler below each hold their own copy of this lambda. The flag
  // is behind a shared pointer so that all the copies see the same value; a plain captured bool
  // would let each of them pay.
  auto settle = [self, settled, bill](bool doubled) {
    if (*settled) return;
    *settled = true;
    UberEatsController* orders = self.get();
    if (!orders) return;
    orders->Pay(doubled ? 2 * bill : bill);
    if (MotorcycleController* motorcycle = orders->motorcycle()) motorcycle->RouteDie();
  };
  AdCallbacks callbacks;
  callbacks.OnUserRewardEarnedCallback = [settle](const AdReward&) { settle(true); };
  callbacks.OnAdFullScreenContentFailedCallback = [settle](const AdError*) { settle(false); };
  callbacks.OnAdFailedToLoad = [settle](const AdError&) { settle(false); };
  ui->AdModalHandler(
      _bonusImage, kTitleKey, kDefinitionKey, AdType::Rewarded, kAdName, std::move(callbacks),
      [settle] { settle(false); }, UIManager::FormatCoinCount(bill), kClaimKey, kNoThanksKey);
}

// The counters go up before the level manager is looked for, so they include a payment that found
// nobody to take it, and a bill of 0 counts as a paid order too.
void UberEatsController::Pay(long amount) {
  ++_ordersPaid;
  _coinsPaid += amount;
  if (LevelManager* level = _levelManager.get()) {
    level->UpdatePlayerCoin(static_cast<int>(amount), PlayerCoinUpdateOption::Add, true);
  } else {
    engine::Log::Warning("UberEatsController on " + gameObject().Path() + ": no level manager took the delivery's " +
                         std::to_string(amount) + " coins");
  }
}

void UberEatsController::DrawPointer() {
  engine::RectTransform* body = _pointerObjectRectTransform.get();
  engine::RectTransform* canvas = _canvas.get();
  const engine::Camera* camera = engine::Camera::main(engine());
  engine::GameObject* target = _targetChanged ? _motorcycleHandler.get() : _phoneHandler.get();
  // With any of these gone the pointer stays where it was last drawn.
  if (!body || !canvas || !camera || !target) return;
  const engine::Rect size = canvas->rect();
  const glm::vec3 viewport = camera->WorldToViewportPoint(target->transform().position());
  const PointerPlacement placement = PlacePointer(viewport.x, viewport.y, size.width, size.height, _targetChanged);
  body->SetAnchoredPosition(placement.position);
  body->transform().SetLocalEulerAngles({0, 0, placement.bodyAngle});
  // The icon and the slider turn back against the body, so that they stay upright.
  for (engine::RectTransform* upright :
       {_pointerObjectImageRectTransform.get(), _pointerObjectSliderRectTransform.get()}) {
    if (upright) upright->transform().SetLocalEulerAngles({0, 0, placement.iconAngle});
  }
}

void UberEatsController::ShowPointer(bool shown) {
  if (engine::GameObject* pointer = _pointerObject.get(); pointer && pointer->activeSelf() != shown) {
    pointer->SetActive(shown);
  }
}

void UberEatsController::SetPointerIcon(const std::string& sprite) {
  engine::RectTransform* icon = _pointerObjectImageRectTransform.get();
  // A missing icon node or one without an Image leaves the picture unchanged.
  if (engine::Image* image = icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr)
    image->SetSprite(sprite);
}

// The two controllers and the level manager are not registered: Start looks them up from the
// registered objects and the static instance.
void UberEatsController::RegisterFields(engine::FieldTable<UberEatsController>& t) {
  t.Field("_phoneHandler", &UberEatsController::_phoneHandler)
      .Field("_motorcycleHandler", &UberEatsController::_motorcycleHandler)
      .Field("_pointerObject", &UberEatsController::_pointerObject)
      .Field("_pointerObjectRectTransform", &UberEatsController::_pointerObjectRectTransform)
      .Field("_pointerObjectImageRectTransform", &UberEatsController::_pointerObjectImageRectTransform)
      .Field("_pointerObjectSliderRectTransform", &UberEatsController::_pointerObjectSliderRectTransform)
      .Field("_canvas", &UberEatsController::_canvas)
      .Field("_cooldownSlider", &UberEatsController::_cooldownSlider)
      .Field("_motorSprite", &UberEatsController::_motorSprite)
      .Field("_telephoneSprite", &UberEatsController::_telephoneSprite)
      .Field("_bonusImage", &UberEatsController::_bonusImage)
      .Field("_visitingFrequency", &UberEatsController::_visitingFrequency);
}

ENGINE_REGISTER_COMPONENT(UberEatsController)

}  // namespace pizzeria
