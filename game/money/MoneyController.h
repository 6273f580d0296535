#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class LevelManager;

// The money pile beside a selling station: every sale adds to it and it grows as a
// stack of bills; the player collects the whole pile by walking onto it. The
// level's gift pile holds the starting money.
class MoneyController : public engine::Component {
 public:
  // Adds Count sales at Price plus the player's profit bonus and raises the stack.
  void MoneyEarned(int Count);

  // Money per unit sold at the owning station.
  int Price() const { return _price; }
  void SetPrice(int price) { _price = price; }

  // Money lying on the pile.
  int earnedMoney() const { return _earnedMoney; }

  static void RegisterFields(engine::FieldTable<MoneyController>& t);

 private:
  std::vector<engine::Handle<engine::GameObject>> _moneyObjects;
  engine::Handle<engine::Transform> _moneyObjectTransform;
  engine::Handle<engine::GameObject> _animationHandler;
  float _animationDuration = 0.2f;
  bool _isFirstMoney = false;
  int _earnedMoney = 0;
  int _price = 0;
};

}  // namespace pizzeria
