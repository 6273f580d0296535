/*
 * Removes the floating text's whole object when DestroySelf runs, which is registered below as an
 * event.
 */
#include "game/boot/MissingTextController.h"

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/Engine.h"

namespace pizzeria {

void MissingTextController::DestroySelf() { engine().Destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(MissingTextController)
ENGINE_REGISTER_EVENT(MissingTextController, DestroySelf)

}  // namespace pizzeria
