#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatedBinding.h"

namespace engine {

class GameObject;

// A kind of value that clips may key: "localPosition" (3 numbers), "active" (1), ...
struct AnimatedProperty {
  std::string name;
  int arity = 1;
  // The curve's property names an argument after the name and a dot
  // ("SkinnedMeshRenderer.blendShape.Open" names the shape "Open").
  bool takesArgument = false;
  // Values jump from key to key instead of blending (on/off switches).
  bool stepped = false;
  // What the property drives on an object; an empty binding when the object has no
  // such thing (no renderer, no blend shape of that name).
  std::function<AnimatedBinding(GameObject& target, std::string_view argument)> bind;
};

}  // namespace engine
