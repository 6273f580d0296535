#include "game/audio/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/input/Rumble.h"
#include "game/persistence/DatabaseController.h"

namespace pizzeria {

void Haptics::Initialize(engine::Engine& engine) {
  engine.System<engine::Rumble>();
  MarkSwitchStale();  // a new shop reads the switch afresh
}

void Haptics::Play(const char* pattern, float low, float high, int milliseconds) {
  if (!_hapticEnabled) _hapticEnabled = DatabaseController::GetDataFromLocal<bool>("hapticEffectActive");
  if (!*_hapticEnabled) return;
  if (engine::Rumble* rumble = engine::Rumble::Current()) rumble->Play(pattern, low, high, milliseconds);
}

// The motors: low is the heavy one, high the light buzz.
void Haptics::Pop() { Play("Pop", 0.0f, 0.6f, 50); }
void Haptics::Nope() { Play("Nope", 0.7f, 0.2f, 180); }
void Haptics::Increase() { Play("Increase", 0.15f, 0.45f, 70); }
void Haptics::Decrease() { Play("Decrease", 0.35f, 0.25f, 60); }
void Haptics::NegativeEffect() { Play("NegativeEffect", 0.9f, 0.4f, 250); }

}  // namespace pizzeria
