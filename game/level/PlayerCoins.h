#pragma once

#include "game/vocabulary/PlayerCoinUpdateOption.h"

namespace pizzeria {

// The player's coins as last saved: every change goes through the save file first,
// so the amount held is never one the file does not hold.
class PlayerCoins {
 public:
  // The message logged when a change could not be saved.
  static constexpr const char* kSaveError = "Error occured while player money is being saved";

  int amount() const { return _amount; }
  // The amount read from the save file when the shop opens.
  void Load(int saved) { _amount = saved; }

  // Adds or takes |pValue| coins from the saved amount (never below 0, never past
  // the largest int) and saves it. Adding counts towards the Millionaire
  // achievement and, with playEffect, rings the cash register. False when nothing
  // was saved; the amount held stays the saved one.
  bool Update(int pValue, PlayerCoinUpdateOption pUpdateOption, bool playEffect);

 private:
  int _amount = 0;
};

}  // namespace pizzeria
