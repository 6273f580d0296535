/*
 * Registers a component that adds no behaviour of its own to HumanController.
 */
#include "game/characters/StandingCarrier.h"

namespace pizzeria {

ENGINE_REGISTER_COMPONENT(StandingCarrier)

}  // namespace pizzeria
