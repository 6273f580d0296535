/*
 * Sets the in-place flag on a chef's looping Animator when an animation event calls the component.
 */
#include "game/stations/Chef2.h"

#include "engine/anim/AnimationEventRegistry.h"

namespace pizzeria {

void Chef2::ChangeAnimation() {
  if (engine::Animator* chef = _chef2Loop.get()) chef->SetBool(kInPlaceFlag, true);
}

ENGINE_REGISTER_COMPONENT(Chef2)
ENGINE_REGISTER_EVENT(Chef2, ChangeAnimation)

}  // namespace pizzeria
