#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Stairs that unfold when the player first comes near: the player entering the
// trigger sets the animation flag "start".
class StairsAnimationController : public engine::Component {
 public:
  static constexpr std::string_view kStartFlag = "start";

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<StairsAnimationController>&) {}

 private:
  engine::Handle<engine::Animator> _animator;
};

}  // namespace pizzeria
