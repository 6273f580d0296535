#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/ComponentCache.h"
#include "engine/core/Handle.h"
#include "game/autoplay/ShopView.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace pizzeria {

struct GameData;
class Bonus;
class CameraController;
class CashRegisterController;
class DrinkStationController;
class GetSetController;
class MainCharacter;
class MoneyController;
class RoomColliderController;
class TableController;
class UpgradeManager;

// Reads the loaded shop into a ShopView: the player's character and coins, every
// active station zone with its stacks, the money piles, the pads on sale, the
// registers' desks and the waiting guided step. It only reads.
class ShopObserver {
 public:
  explicit ShopObserver(engine::Engine& engine);
  ~ShopObserver();
  ShopObserver(const ShopObserver&) = delete;
  ShopObserver& operator=(const ShopObserver&) = delete;

  ShopView Look();

  // The player's character of the last look; none before the shop is loaded.
  MainCharacter* player() const { return player_.get(); }

  // The centre of a button shown on screen, in screen pixels, if it is shown.
  static bool ShownAt(const engine::GameObject* object, glm::vec2& centre);

 private:
  void LookAtPlayer(ShopView& view);
  void LookAtGuidance(ShopView& view);
  void LookAtRooms(ShopView& view, const GameData& saved);
  // The phone, the bonus pickups and the reward offer on screen.
  void LookAtErrands(ShopView& view);
  // The drink stations, and the buttons on the way to the next shop.
  void LookAtDrinks(ShopView& view);
  void LookAtTravel(ShopView& view, const GameData& saved);

  using Which = engine::ComponentScope;
  engine::Engine& engine_;
  engine::Handle<MainCharacter> player_;
  // The saved state the rooms and the map are read against, copied again only when
  // the kept state changes.
  std::unique_ptr<GameData> saved_;
  std::uint64_t savedVersion_ = 0;
  // The lists the look walks, kept while nothing in the scenes comes or goes.
  engine::ComponentCache<const GetSetController> zones_{Which::ActiveAndEnabled};
  engine::ComponentCache<const MoneyController> piles_{Which::ActiveAndEnabled};
  engine::ComponentCache<const UpgradeManager> pads_{Which::All};
  engine::ComponentCache<const CashRegisterController> registers_{Which::ActiveAndEnabled};
  engine::ComponentCache<MainCharacter> characters_{Which::ActiveAndEnabled};
  engine::ComponentCache<CameraController> cameras_{Which::ActiveAndEnabled};
  engine::ComponentCache<const TableController> tables_{Which::ActiveAndEnabled};
  engine::ComponentCache<const RoomColliderController> rooms_{Which::ActiveAndEnabled};
  engine::ComponentCache<const Bonus> bonuses_{Which::ActiveAndEnabled};
  engine::ComponentCache<const DrinkStationController> drinks_{Which::All};
};

}  // namespace pizzeria
