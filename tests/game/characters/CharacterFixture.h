#pragma once

// A shop with the player's character: the joystick on the screen, the main camera
// with its controller, mode models under the character, and a pizza source with its
// serving zone away from the character's start.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "game/characters/CameraController.h"
#include "game/characters/InputController.h"
#include "game/characters/MainCharacter.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace charactertest {

using namespace shoptest;

inline constexpr glm::vec3 kStart{10, 0, 10};
inline constexpr glm::vec3 kCameraOffset{0, 10, -10};
inline constexpr glm::vec3 kOvenPosition{-10, 0, -10};

// The character's animation set: the flags and the speed multiplier it drives, an
// idle state and the refill state.
inline Json CharacterController(const std::string& idleState) {
  Json controller = BoolController({"isCarryingAnything", "isRunning", "isRefillActive"});
  controller["parameters"].push_back({{"name", "RunMultiplier"}, {"type", "Float"}, {"default", 1.0}});
  controller["states"] = Json::array({Json{{"name", idleState}}, Json{{"name", "Refill"}}});
  return controller;
}

class CharacterFixture : public ShopFixture {
 protected:
  // Adds the character, the joystick, the camera, the sound stand-in and a source
  // of items (pizzas unless told).
  void AddShop(int capacity = 5, int ovenKind = 0) {
    Add(Object("Sounds", {0, 0, 0}, Json::array({Component("RecordingAudio")})));
    Json joystick = Object("Joystick", {0, 0, 0},
                           Json::array({Component("InputController", {{"_analogTransform", "Knob"},
                                                                      {"_analogBackgroundTransform", "KnobBase"}})}));
    Add(joystick);
    Add(Object("Knob", {0, 0, 0}, Json::array({Component("RectTransform")})));
    Add(Object("KnobBase", {0, 0, 0}, Json::array({Component("RectTransform")})));

    Json camera = Object("Camera", kStart + kCameraOffset,
                         Json::array({Component("Camera", {{"orthographicSize", 7}}),
                                      Component("CameraController", {{"mainCharacterPosition", "Player"},
                                                                     {"cameraSize", 7},
                                                                     {"cameraComponent", "Camera"}})}));
    camera["transform"]["rotation"] = Vec({45, 0, 0});
    camera["tag"] = "MainCamera";
    Add(camera);

    Json character = Object(
        "Player", kStart,
        Json::array(
            {Component("MainCharacter",
                       {{"_maxCapacity", capacity},
                        {"_carryingArea", "Player/Hands"},
                        {"_maxWarning", "Player/Full"},
                        {"_moneyAnimation", "Player/Money"},
                        {"_runningDust", "Player/Dust"},
                        {"_mainCameraHandler", "Camera"},
                        {"_jetpackAnimatorController", CharacterController("Fly")},
                        {"_phoneAnimatorController", CharacterController("Talk")},
                        {"_characterObjects",
                         Json::array({Json{{"CharacterType", 0}, {"ModeObjects", Json::array({"Player/Body"})}},
                                      Json{{"CharacterType", 1}, {"ModeObjects", Json::array({"Player/Jetpack"})}},
                                      Json{{"CharacterType", 2}, {"ModeObjects", Json::array({"Player/Handset"})}}})}}),
             Component("CharacterMotion", {{"radius", 0.3}, {"height", 1.8}, {"center", Vec({0, 0.9f, 0})}}),
             Component("Animator", {{"controller", CharacterController("Idle")}}), Component("AudioSource")}),
        Json::array({Object("Hands", {0, 1.2f, 0.4f}), Object("Full", {0, 3, 0}), Object("Money", {0, 1, 0}),
                     Object("Dust", {0, 0, 0}, Json::array({Component("ParticleSystem")})), Object("Body"),
                     Object("Jetpack"), Object("Handset")}));
    character["tag"] = "PlayerTag";
    Add(character);

    // A desk that makes a pizza every frame, and its serving zone.
    Add(Station("Oven", "ConeStationController", kOvenPosition,
                {{"ServedProductType", ovenKind},
                 {"_isServingStation", true},
                 {"_operationSpeed", 0.001},
                 {"_maxCapacityForServingArea", 500}}));
    Add(Zone("OvenZone", "Server", "Oven", kOvenPosition));
  }

  pizzeria::MainCharacter& Character() { return Get<pizzeria::MainCharacter>("Player"); }
  pizzeria::CameraController& CameraHandler() { return Get<pizzeria::CameraController>("Camera"); }
  engine::Animator& CharacterAnimator() { return Get<engine::Animator>("Player"); }
  RecordingAudio& Sounds() { return Get<RecordingAudio>("Sounds"); }
  engine::Input& Touches() { return engine.System<engine::Input>(); }
  glm::vec3 CharacterPosition() { return Find("Player").transform().position(); }

  // Stands in the oven's zone until the character carries `count` pizzas, then
  // goes back to the start.
  void LoadPizzas(int count) {
    RunFrames(10, kStepFrame);  // the oven piles up pizzas
    Teleport("Player", kOvenPosition);
    for (int frame = 0; frame < 400 && Character().carriedCount() < count; ++frame) RunFrames(1, kStepFrame);
    Teleport("Player", kStart);
    RunFrames(30);  // the flights land
  }

  // Lets the camera come back from any focus it is in.
  void SettleCamera() {
    for (int frame = 0; frame < 600 && !CameraHandler().MainCharacterMovePermission(); ++frame) RunFrames(1);
  }
};

}  // namespace charactertest
