#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The guided steps of the tutorial phases.
// Scene files store the numbers, so they never change.
enum class TutorialOptions : std::int32_t {
  None = 0,
  GetMoney = 1,
  GetPizzaForCashRegister = 2,
  DropPizzaToCashRegister = 3,
  SellPizzatAtCashRegister = 4,
  CollectTrash = 5,
  DropTrash = 6,
  GetPizzaForPackingTable = 7,
  DropPizzaToPackingTable = 8,
  GetPizzaPackageForDriveThru = 9,
  DropPizzaPackageToDriveThru = 10,
  SellPizzaPackageAtDriveThru = 11,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::TutorialOptions, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)
