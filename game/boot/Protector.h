#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class AdsController;
class GamingServicesController;

// The boot object: prepares the save file before anything reads it, keeps itself
// (and the services under it) alive across scene changes, and when the intro has
// ended starts the services and has the scene controller open the saved shop.
class Protector : public engine::Component {
 public:
  static Protector* Instance;
  static engine::Handle<AdsController> _adsController;
  static engine::Handle<GamingServicesController> _gamingServicesController;

  // Boot waits on a service that never answers end after this much real time.
  static constexpr double kServiceWaitLimitSeconds = 10;
  // Whether the boot stops at the age question on a save without an age; an autoplay
  // run is nobody's age and does not.
  static bool askAgeQuestion;

  // Starts the boot routine: services, then the boot progress and the saved shop.
  void StarSceneLoading();
  // The same services without the shop: for a run that opens its own scene.
  void StartServicesOnly();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<Protector>&) {}

 private:
  engine::Routine BootRoutine(bool loadShop);
  void TakeServices();

  bool _bootStarted = false;
};

}  // namespace pizzeria
