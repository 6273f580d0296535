#include "game/audio/Haptics.h"

namespace pizzeria {

void Haptics::Initialize() {}

void Haptics::Pop() {}

void Haptics::Nope() {}

void Haptics::Increase() {}

void Haptics::Decrease() {}

void Haptics::NegativeEffect() {}

}  // namespace pizzeria
