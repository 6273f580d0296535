#pragma once

#include <optional>

namespace engine {
class Engine;
}

namespace pizzeria {

// Haptic feedback: short named vibration patterns, carried out only while the
// stored "hapticEffectActive" switch is on. They shake a game controller when one
// is plugged in; otherwise each is only written down by the engine's rumble.
class Haptics {
 public:
  // Prepares the engine's rumble; called once when a shop's level manager is created.
  static void Initialize(engine::Engine& engine);

  static void Pop();             // an item lands with the player: a 50 ms buzz
  static void Nope();            // the player has no coins left for a pad
  static void Increase();        // money collected
  static void Decrease();        // coins start flowing into a pad
  static void NegativeEffect();  // the player reaches the trash bin

  // The switch is read from the save file on first use and kept; the settings
  // modal calls this after flipping it so that the next request reads it again.
  static void MarkSwitchStale() { _hapticEnabled.reset(); }

 private:
  static void Play(const char* pattern, float low, float high, int milliseconds);

  static inline std::optional<bool> _hapticEnabled;
};

}  // namespace pizzeria
