#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// A wall between the camera and the floor behind it: while the player stands in the
// wall's trigger (behind the wall, seen from the camera) the wall turns see-through
// through its animation flag "isCharacterInvisible".
class WallController : public engine::Component {
 public:
  static constexpr std::string_view kInvisibleFlag = "isCharacterInvisible";

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<WallController>&) {}

 private:
  void SetSeeThrough(engine::Collider& other, bool seeThrough);

  engine::Handle<engine::Animator> _animator;
};

}  // namespace pizzeria
