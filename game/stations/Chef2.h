#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Switches a chef figure's loop once the chef has reached its place; an event of
// the chef's own animation calls ChangeAnimation.
class Chef2 : public engine::Component {
 public:
  static constexpr const char* kInPlaceFlag = "isCorrectPosition";

  void ChangeAnimation();

  static void RegisterFields(engine::FieldTable<Chef2>& t) { t.Field("_chef2Loop", &Chef2::_chef2Loop); }

 private:
  engine::Handle<engine::Animator> _chef2Loop;
};

}  // namespace pizzeria
