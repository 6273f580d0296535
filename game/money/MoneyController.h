#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class Collider;
}

namespace pizzeria {

class LevelManager;

// The money pile beside a selling station: every sale adds to it and it grows as a
// stack of bills; the player collects the whole pile by walking onto it. The
// level's gift pile holds the starting money.
//
// The scene gives the bills of the top row (`_moneyObjects`, at least one), the
// stack body that carries the full rows (`_moneyObjectTransform`), the money-flight
// effect (`_animationHandler`) and a trigger collider on the pile's own object.
class MoneyController : public engine::Component {
 public:
  // Seconds a collection takes, from the first step on the pile to the payment.
  static constexpr float _getMoneyAnimationDuration = 0.5f;
  // Highest world height of the stack body.
  static constexpr float kMaxStackHeight = 14.35f;
  // Height of the stack body of an empty pile.
  static constexpr float kEmptyStackHeight = -0.01f;

  // Adds Count sales at Price plus the player's profit bonus and raises the stack.
  void MoneyEarned(int Count);

  // Money per unit sold at the owning station.
  int Price() const { return _price; }
  void SetPrice(int price) { _price = price; }

  // Money lying on the pile.
  int earnedMoney() const { return _earnedMoney; }

  // World height of the stack body for the money on the pile: one row of bills per
  // full row, the row counted in money divided by the level's multiplier.
  float GetNewHeight() const;
  // Shows bill i of the top row exactly when i < money on the pile mod the row size.
  void TopMoneyOrganizer();

  // Read by tests, tools and the autoplay bot.
  bool isRising() const { return _isRoutineActive; }
  bool isCollecting() const { return _isGetMoneyRoutineActive; }
  float moneyRowHeight() const { return _moneyRowHeight; }
  float levelMultiplierForMoney() const { return _levelMultiplierForMoney; }

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<MoneyController>& t);

 private:
  engine::Routine RiseRoutine();
  engine::Routine GetMoneyRoutine();
  void CollectIfPlayer(engine::Collider& other);
  void SetStackHeight(float height);
  float StackHeight() const;
  void FaceCollector();
  void ShowEffect(bool shown);
  int BillCount() const { return static_cast<int>(_moneyObjects.size()); }

  std::vector<engine::Handle<engine::GameObject>> _moneyObjects;
  engine::Handle<engine::Transform> _moneyObjectTransform;
  engine::Handle<engine::GameObject> _animationHandler;
  float _animationDuration = 0.2f;
  bool _isFirstMoney = false;
  int _earnedMoney = 0;
  engine::RoutineHandle _routineHandler;
  engine::RoutineHandle _routineHandlerForGetMoney;
  float _moneyRowHeight = 0;
  bool _isRoutineActive = false;
  bool _isGetMoneyRoutineActive = false;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<engine::Transform> _moneyAnimationTransform;
  float _maxHeight = kMaxStackHeight;
  float _levelMultiplierForMoney = 1;
  int _price = 0;
  // The player's collider that started the collection: the effect turns to it when
  // the level names no player.
  engine::Handle<engine::Transform> _collector;
};

}  // namespace pizzeria
