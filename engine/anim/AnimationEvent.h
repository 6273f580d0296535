#pragma once

#include <string>

#include "engine/scene/FieldRegistry.h"

namespace engine {

// A call made `time` seconds into a clip: the operation named `function` on the
// components of the animated object that declare it (AnimationEventRegistry), given
// the parameter that matches its signature (none, an int, a float or a string).
struct AnimationEvent {
  float time = 0;
  std::string function;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;

  static void RegisterFields(FieldTable<AnimationEvent>& t) {
    t.Field("time", &AnimationEvent::time);
    t.Field("function", &AnimationEvent::function);
    t.Field("floatParameter", &AnimationEvent::floatParameter);
    t.Field("intParameter", &AnimationEvent::intParameter);
    t.Field("stringParameter", &AnimationEvent::stringParameter);
  }
};

}  // namespace engine
