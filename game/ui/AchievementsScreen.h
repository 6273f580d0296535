#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class GameObject;
}

namespace pizzeria {

// The local games platform's list of the eight achievements, opened from the
// settings: each with its title, a lit star once unlocked and the steps of the
// stepped one. Built over the HUD's main screen; closing removes it.
class AchievementsScreen : public engine::Component {
 public:
  static AchievementsScreen& Show(engine::GameObject& screen);
  void Close();

  static void RegisterFields(engine::FieldTable<AchievementsScreen>&) {}
};

}  // namespace pizzeria
