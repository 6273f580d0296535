#pragma once

// The stacks the game keeps to itself, reached the way faulty code would change them:
// behind the game's own moves, so that a test can seed a breach of the item rule.

#include "game/characters/HumanController.h"
#include "game/characters/ItemStack.h"
#include "game/stations/StationController.h"

namespace testsupport {

struct StationStacks : pizzeria::StationController {
  static pizzeria::ItemStack& Serving(pizzeria::StationController& station) {
    return station.*&StationStacks::_servingObjectsList;
  }
  static pizzeria::ItemStack& Receiving(pizzeria::StationController& station) {
    return station.*&StationStacks::_receivingObjectsList;
  }
};

struct CarriedStack : pizzeria::HumanController {
  static pizzeria::ItemStack& Of(pizzeria::HumanController& carrier) {
    return carrier.*&CarriedStack::_carryingObjectsList;
  }
};

}  // namespace testsupport
