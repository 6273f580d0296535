#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace pizzeria {

// Travelling from the level map into another shop.
class ShopTravel {
 public:
  // A shop can be entered once its scene ships with the game.
  static bool SceneExists(engine::Engine& engine, const std::string& sceneName);
  // Leaves the current shop for sceneName through the cut scene.
  static void Enter(const std::string& sceneName);
};

}  // namespace pizzeria
