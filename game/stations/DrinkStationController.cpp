/*
 * Runs a drink counter with two flags and two coroutines. Update counts up to the interval, sets
 * _isWaitingCustomer and has CallCustomer send a guest; the timer then stands still until
 * StartDrinkAnimation starts Pour, which pours, pays and clears the flag. Pour also raises
 * _isEmpty once another cup would not fit, and this stops Update until OnTriggerStay sees the
 * player and Refill brings _emptyRatio back to 0. _emptyRatio is 0 for a full box and 100 for an
 * empty one, and it drives the box mesh too.
 */
#include "game/stations/DrinkStationController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/AudioController.h"
#include "game/characters/FollowController.h"
#include "game/characters/HumanController.h"
#include "game/characters/MainCharacter.h"
#include "game/level/LevelManager.h"
#include "game/money/MoneyController.h"
#include "game/service/CustomerController.h"

namespace pizzeria {
namespace {

// Share of the duration that has passed, held to 0..1. The difference is taken in double before
// narrowing, which keeps small steps exact late in a long run. A duration of zero or less counts
// as finished and is never divided by.
float Fraction(double start, double now, float duration) {
  if (duration <= 0) return 1;
  return std::clamp(static_cast<float>((now - start) / duration), 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void DrinkStationController::Start() {
  StationController::Start();
  if (!_mainCharacter.get()) {
    const LevelManager* level = LevelManager::Instance;
    const engine::Transform* player = level ? level->MainPlayer() : nullptr;
    if (player) _mainCharacter = player->gameObject().GetComponent<MainCharacter>();
  }

  engine::RectTransform* canvas = _parent.get();
  // Only the prompt is lost here: _overlayHandler stays unset, SetIsEmpty skips it, and selling
  // and refilling go on.
  if (_overlayTemplate.empty() || !canvas) {
    engine::Log::Error("DrinkStationController on " + gameObject().Path() +
                       ": _overlayTemplate or _parent is missing; the refill prompt is not shown");
  } else if (engine::GameObject* prompt =
                 engine::Instantiate(engine(), _overlayTemplate, &canvas->gameObject(), canvas->transform().position(),
                                     canvas->transform().rotation())) {
    _overlayHandler = prompt;
    FollowController* follower = prompt->GetComponent<FollowController>();
    if (!follower) follower = prompt->GetComponentInChildren<FollowController>(true);
    if (follower) {
      follower->SetTarget(&transform());
      follower->SetCanvas(canvas);
      follower->SetOffset(kPromptOffset);
      _followController = follower;
    } else {
      engine::Log::Error("DrinkStationController on " + gameObject().Path() +
                         ": the prompt made from _overlayTemplate has no FollowController");
    }
    prompt->SetActive(false);
  }

  if (MoneyController* pile = _moneyController.get()) {
    pile->SetPrice(_price);
  } else {
    engine::Log::Error("DrinkStationController on " + gameObject().Path() +
                       ": no _moneyController; drinks earn nothing");
  }
  _emptyRatio = 0;
  // Must follow the base Start, which sets the timer to a full interval. With an interval of 10
  // the timer starts at 8 and the first call comes after 2 seconds; with an interval of 1 it
  // starts at -1 and still takes 2.
  _elapsedTime = _operationSpeed - kFirstCustomerDelay;
  SetFaucet(0);
  SetDrinkBox(0);
}

void DrinkStationController::Update() {
  if (_isWaitingCustomer || IsEmpty()) return;
  _elapsedTime += static_cast<float>(time().deltaTime());
  if (_elapsedTime < _operationSpeed) return;
  _isWaitingCustomer = true;
  CallCustomer();
}

void DrinkStationController::CallCustomer() {
  LevelManager* level = _levelManager.get();
  engine::GameObject* customer = level ? level->CallNewCustomer(CustomerType::Normal) : nullptr;
  auto* controller = customer ? customer->GetComponent<CustomerController>() : nullptr;
  engine::Transform* spot = _queuePosition.get();
  if (!controller || !spot) {
    // Without a guest or a counter spot there is no sale: try again a full interval later.
    engine::Log::Error("DrinkStationController on " + gameObject().Path() +
                       (spot ? ": the level handed out no customer" : ": no _queuePosition for the customer"));
    _isWaitingCustomer = false;
    _elapsedTime = 0;
    return;
  }
  _newCustomerHandler = customer;
  controller->QueuePosition = 0;
  controller->SetNewDestination(spot->position(), spot);
  controller->_chairTransform = spot;
  controller->_drinkStationController = this;
  controller->NpcMode = NPCModes::Drink;
}

void DrinkStationController::StartDrinkAnimation() { StartCoroutine(Pour()); }

// Three timed phases, each a frame loop: the faucet opens, the box level sinks, the faucet closes.
// The default durations add up to 0.3 + 1 + 0.3 = 1.6 seconds. A loop's last frame falls short of
// the end value, so that value is set after it.
engine::Routine DrinkStationController::Pour() {
  _isPouring = true;
  double start = time().time();
  const float before = _emptyRatio;
  // The whole cup is booked before the animation, and before keeps the old level for the box to
  // sink from. With cups of 20 the fourth leaves 80, where 20 > 20 is false; the fifth leaves 100,
  // where 20 > 0 raises the empty flag.
  _emptyRatio += _cupSize;
  // Less than one more cup left: the prompt shows now, while this cup is poured.
  if (_cupSize > 100 - _emptyRatio) SetIsEmpty(true);

  while (time().time() - start < _faucetAnimationDuration) {
    SetFaucet(100 * Fraction(start, time().time(), _faucetAnimationDuration));
    co_await engine::NextFrame();
  }
  SetFaucet(100);
  start = time().time();

  while (time().time() - start < _drinkAnimationDuration) {
    SetDrinkBox(Lerp(before, _emptyRatio, Fraction(start, time().time(), _drinkAnimationDuration)));
    co_await engine::NextFrame();
  }
  SetDrinkBox(_emptyRatio);
  start = time().time();

  while (time().time() - start < _faucetAnimationDuration) {
    SetFaucet(100 - 100 * Fraction(start, time().time(), _faucetAnimationDuration));
    co_await engine::NextFrame();
  }
  SetFaucet(0);

  // The interval restarts only now, so the time a guest takes to arrive and drink is not counted
  // in it.
  _elapsedTime = 0;
  if (MoneyController* pile = _moneyController.get()) pile->MoneyEarned(1);
  ++_drinksSold;
  _isWaitingCustomer = false;
  _isPouring = false;
}

void DrinkStationController::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  // _isEmpty stays true until Refill ends, so _isFillAnimationActive is what keeps a second Refill
  // from starting while the player stays in the zone.
  if (!IsEmpty() || _isFillAnimationActive) return;
  _mainCharacter = other.gameObject().GetComponent<MainCharacter>();
  if (AudioController::Instance)
    AudioController::Instance->PlayEffect(SoundEffectName::Refill, SoundEffectOption::Default);
  _isFillAnimationActive = true;
  // Refilling takes time in proportion to what is missing: with 2 seconds for a whole box, a ratio
  // of 90 takes 2 * 90 / 100 = 1.8 seconds.
  const float duration = _fillAnimationDuration * _emptyRatio / 100;
  if (MainCharacter* character = _mainCharacter.get())
    character->RefillAnimationStart(duration, transform().position());
  StartCoroutine(Refill(duration));
}

engine::Routine DrinkStationController::Refill(float duration) {
  const double start = time().time();
  const float from = _emptyRatio;
  while (time().time() - start < duration) {
    // The ratio itself falls on each frame, so the blend starts from the saved level; starting
    // from the live value would make the fall uneven.
    _emptyRatio = Lerp(from, 0, Fraction(start, time().time(), duration));
    SetDrinkBox(_emptyRatio);
    co_await engine::WaitForEndOfFrame();
  }
  SetIsEmpty(false);
  _emptyRatio = 0;
  SetDrinkBox(0);
  if (MainCharacter* character = _mainCharacter.get()) character->RefillAnimationEnd();
  _isFillAnimationActive = false;
}

void DrinkStationController::SetIsEmpty(bool value) {
  _isEmpty = value;
  if (engine::GameObject* prompt = _overlayHandler.get()) prompt->SetActive(value);
}

void DrinkStationController::SetFaucet(float weight) {
  if (engine::SkinnedMeshRenderer* faucet = _faucetMesh.get()) faucet->SetBlendShapeWeight(0, weight);
}

void DrinkStationController::SetDrinkBox(float weight) {
  if (engine::SkinnedMeshRenderer* box = _drinkBoxMesh.get()) box->SetBlendShapeWeight(0, weight);
}

void DrinkStationController::RegisterFields(engine::FieldTable<DrinkStationController>& t) {
  t.Inherit<StationController>()
      .Field("_moneyController", &DrinkStationController::_moneyController)
      .Field("_price", &DrinkStationController::_price)
      .Field("_cupSize", &DrinkStationController::_cupSize)
      .Field("_queuePosition", &DrinkStationController::_queuePosition)
      .Field("_faucetMesh", &DrinkStationController::_faucetMesh)
      .Field("_drinkBoxMesh", &DrinkStationController::_drinkBoxMesh)
      .Field("_faucetAnimationDuration", &DrinkStationController::_faucetAnimationDuration)
      .Field("_drinkAnimationDuration", &DrinkStationController::_drinkAnimationDuration)
      .Field("_fillAnimationDuration", &DrinkStationController::_fillAnimationDuration)
      .Field("_overlayTemplate", &DrinkStationController::_overlayTemplate)
      .Field("_parent", &DrinkStationController::_parent)
      .Field("_mainCharacter", &DrinkStationController::_mainCharacter);
}

ENGINE_REGISTER_COMPONENT(DrinkStationController)

}  // namespace pizzeria
