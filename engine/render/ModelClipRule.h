#pragma once

#include <string>

#include "engine/scene/FieldRegistry.h"

namespace engine {

// Which of a model's clips a skinned renderer plays while its animator is in a state:
// in `state` (and, when `parameter` names a Bool, while it is set) play `clip`. The
// owner runs with the "carry" clip while "isCarryingAnything" is set, and talks on the
// phone with the "phone" clip in the "Talk" state.
struct ModelClipRule {
  std::string state;
  std::string clip;
  std::string parameter;

  static void RegisterFields(FieldTable<ModelClipRule>& t);
};

}  // namespace engine
