#pragma once

namespace engine {

// A trigger is a bool that a transition resets when it fires on it.
enum class AnimatorParameterType { Bool, Float, Int, Trigger };

// The name files and messages use: "Bool", "Float", "Int", "Trigger".
inline const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

}  // namespace engine
