#pragma once

#include "engine/core/Handle.h"
#include "game/autoplay/ShopView.h"

namespace engine {
class Engine;
}

namespace pizzeria {

class MainCharacter;

// Reads the loaded shop into a ShopView: the player's character and coins, every
// active station zone with its stacks, the money piles, the pads on sale, the
// registers' desks and the waiting guided step. It only reads.
class ShopObserver {
 public:
  explicit ShopObserver(engine::Engine& engine) : engine_(engine) {}

  ShopView Look();

  // The player's character of the last look; none before the shop is loaded.
  MainCharacter* player() const { return player_.get(); }

 private:
  void LookAtPlayer(ShopView& view);
  void LookAtGuidance(ShopView& view);
  // The phone, the bonus pickups and the reward offer on screen.
  void LookAtErrands(ShopView& view);

  engine::Engine& engine_;
  engine::Handle<MainCharacter> player_;
};

}  // namespace pizzeria
