#pragma once

#include <functional>

namespace engine {

// A property of one live object that a clip drives: read and write its values
// (as many floats as the property has). Both do nothing once the target is gone.
struct AnimatedBinding {
  std::function<void(float* values)> get;
  std::function<void(const float* values)> set;

  explicit operator bool() const { return static_cast<bool>(set); }
};

}  // namespace engine
