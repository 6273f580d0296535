#pragma once

namespace engine {

enum class LoadSceneMode {
  Single,    // replaces every loaded scene except the objects kept alive across loads
  Additive,  // adds to the loaded scenes
};

}  // namespace engine
