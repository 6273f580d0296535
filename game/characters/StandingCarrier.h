#pragma once

#include "engine/scene/FieldRegistry.h"
#include "game/characters/HumanController.h"

namespace pizzeria {

// A carrier that stays where the scene puts it, with the capacity the scene gives
// it (`_maxCapacity`): it loads and unloads through the zones it stands in. Test
// scenes, tools and balancing runs use it where a walking character is not wanted.
class StandingCarrier : public HumanController {
 public:
  static void RegisterFields(engine::FieldTable<StandingCarrier>& t) { t.Inherit<HumanController>(); }
};

}  // namespace pizzeria
