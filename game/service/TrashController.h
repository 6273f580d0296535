#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/stations/StationController.h"

namespace pizzeria {

// The trash bin: takes every item dropped into it, of any kind, and never fills
// up; each item flies in and is parked. The lid opens while the player or staff
// stands at the bin.
class TrashController : public StationController {
 public:
  static constexpr std::string_view kOpenFlag = "isOpen";

  // The bin takes no upgrades.
  void ApplyUpgrades() override {}
  bool GetTheObject(engine::GameObject& item, bool isMainCharacter) override;

  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<TrashController>& t) {
    t.Inherit<StationController>().Field("_animator", &TrashController::_animator);
  }

 private:
  void SetLidOpen(bool open);

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::AudioSource> _audioSource;
};

}  // namespace pizzeria
