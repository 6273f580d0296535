/*
 * Gives each sound effect a fixed number, by which AudioController finds its clips.
 */
#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The game's named sound effects. Scene files store the numbers.
enum class SoundEffectName : std::int32_t {
  Test = 0,
  ButtonClick = 1,
  UIUpgrade = 2,
  Bell = 3,
  HornLong = 4,
  HornShort = 5,
  CashRegister = 6,
  Door = 7,
  MainDoor = 8,
  // OpenSoundHelper maps its event numbers 1 to 5 onto the five names from here to OpenSwoosh2.
  Open1 = 9,
  Open2 = 10,
  Open3 = 11,
  OpenSwoosh1 = 12,
  OpenSwoosh2 = 13,
  StepL = 14,
  StepR = 15,
  MoneyCollect = 16,
  MoneyDrop = 17,
  MoneyDropUpgrade = 18,
  Pop = 19,
  Upgrade = 20,
  PhoneTalking = 21,
  Confetti = 22,
  JetpackBrake = 23,
  JetpackBoost = 24,
  Trash = 25,
  InsufficientCoin = 26,
  MotorGas = 27,
  Refill = 28,
  OfflineReward = 29,
};

}  // namespace pizzeria

// Repeats the enum's numbers by hand, so a new name needs its number added here too.
ENGINE_ENUM_VALUES(pizzeria::SoundEffectName, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                   21, 22, 23, 24, 25, 26, 27, 28, 29)
