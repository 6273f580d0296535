#pragma once

// A small shop for the bot: a walkable floor with a navigation mesh, walls, the
// player's character with its joystick, stations with their zones, and the bot
// switched on. Frames are 1/60 s; the item rule is checked on every frame
// (ShopFixture) and the bot never touches the character other than through the
// input model.

#include <string>

#include <glm/vec3.hpp>

#include "engine/input/Input.h"
#include "engine/nav/NavigationWorld.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/characters/InputController.h"
#include "game/characters/MainCharacter.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace autoplaytest {

using namespace shoptest;

class AutoplayFixture : public ShopFixture {
 protected:
  // A floor of `size` around the origin that the navigation mesh is built on.
  void AddFloor(glm::vec3 size = {16, 0.1f, 16}) {
    Add(Object("Floor", {0, 0, 0}, Json::array({Component("NavMeshSurface", {{"size", Vec(size)}})})));
  }

  // A solid wall standing on the floor that the mesh walks around.
  void AddWall(const std::string& name, glm::vec3 at, glm::vec3 size) {
    Add(Object(name, at,
               Json::array({Component(
                   "BoxCollider",
                   {{"center", Vec({0, size.y / 2, 0})}, {"size", Vec(size)}, {"navigationObstacle", true}})})));
  }

  void AddPlayer(glm::vec3 at, int capacity = 4) {
    Add(Object("Joystick", {0, 0, 0}, Json::array({Component("InputController")})));
    Json animator = BoolController({"isCarryingAnything", "isRunning", "isRefillActive"});
    animator["parameters"].push_back({{"name", "RunMultiplier"}, {"type", "Float"}, {"default", 1.0}});
    Json character = Object(
        "Player", at,
        Json::array({Component("MainCharacter", {{"_maxCapacity", capacity}, {"_carryingArea", "Player/Hands"}}),
                     Component("CharacterMotion", {{"radius", 0.3}, {"height", 1.8}, {"center", Vec({0, 0.9f, 0})}}),
                     Component("Animator", {{"controller", animator}})}),
        Json::array({Object("Hands", {0, 1.2f, 0.4f})}));
    character["tag"] = "PlayerTag";
    Add(character);
  }

  // A desk that makes one item of `kind` every `interval` seconds, with its serving zone.
  void AddSource(const std::string& name, glm::vec3 at, int kind = 0, double interval = 0.2, int room = 8) {
    Add(Station(name, "ConeStationController", at,
                {{"ServedProductType", kind},
                 {"_isServingStation", true},
                 {"_operationSpeed", interval},
                 {"_maxCapacityForServingArea", room}}));
    Add(Zone(name + "Zone", "Server", name, at));
  }

  // A counter that takes up to `room` items of `kind` in its receiving zone.
  void AddCounter(const std::string& name, glm::vec3 at, int kind = 0, int room = 6) {
    Add(Station(
        name, "ShelfStation", at,
        {{"ReceivedProductType", kind}, {"_isReceivingStation", true}, {"_maxCapacityForReceivingArea", room}}));
    Add(Zone(name + "Zone", "Receiver", name, at));
  }

  // Loads the scene, builds its navigation mesh and switches the bot on.
  void Start(bool withBot = true) {
    auto& navigation = engine.System<engine::NavigationWorld>();
    EXPECT_TRUE(navigation.LoadSettings(std::string(PIZZERIA_SOURCE_ASSETS) + "/config/navigation.json"));
    engine::Scene& loaded = Load();
    navigation.Build(loaded);
    if (withBot) Bot().SetEnabled(true);
  }

  pizzeria::AutoplayBot& Bot() { return engine.System<pizzeria::AutoplayBot>(); }
  pizzeria::MainCharacter& Character() { return Get<pizzeria::MainCharacter>("Player"); }
  glm::vec3 CharacterPosition() { return Find("Player").transform().position(); }
  pizzeria::StationController& StationAt(const std::string& name) { return Get<pizzeria::StationController>(name); }

  static float Flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

}  // namespace autoplaytest
