/*
 * Registers the component that links a trigger volume to its door.
 */
#include "game/props/DoorHelper.h"

namespace pizzeria {

ENGINE_REGISTER_COMPONENT(DoorHelper)

}  // namespace pizzeria
