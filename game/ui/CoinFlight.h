#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace pizzeria {

class UIManager;

// Coins collected from a pile fly across the screen from the pile into the coin bar:
// a few coin pictures, one after another, along a short arc. The coins are already
// counted; this only shows where they went. A run that draws nothing shows none.
class CoinFlight : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.55f;
  static constexpr float kGapSeconds = 0.05f;
  static constexpr int kMostCoins = 8;

  // Coins for `amount` collected at `from` (a world point), on the HUD of `ui`.
  static void Launch(UIManager& ui, glm::vec3 from, int amount);
  // How many pictures fly for an amount: one per ten coins, from 3 to kMostCoins.
  static int CoinsFor(int amount);

  void Update() override;

  static void RegisterFields(engine::FieldTable<CoinFlight>& t) { t.Field("elapsed", &CoinFlight::elapsed); }

  float elapsed = 0;

 private:
  struct Coin {
    engine::Handle<engine::RectTransform> rect;
    float delay;
  };
  glm::vec2 _from{0};
  glm::vec2 _to{0};
  std::vector<Coin> _coins;
};

}  // namespace pizzeria
