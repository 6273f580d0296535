#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Plays the opening sounds that animation events name by number: 1 to 3 the
// opening chimes, 4 and 5 the swooshes. Other numbers play nothing.
class OpenSoundHelper : public engine::Component {
 public:
  void PlayEffect(int effect);

  static void RegisterFields(engine::FieldTable<OpenSoundHelper>&) {}
};

}  // namespace pizzeria
