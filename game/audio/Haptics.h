#pragma once

namespace pizzeria {

// Haptic feedback: short named vibration patterns, carried out only while the
// stored "hapticEffectActive" switch is on.
class Haptics {
 public:
  // Prepares the device's feedback; called once when a shop's level manager is created.
  static void Initialize();

  static void Pop();
  static void Nope();
  static void Increase();
  static void Decrease();
  static void NegativeEffect();
};

}  // namespace pizzeria
