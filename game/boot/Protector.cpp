/*
 * Runs the boot sequence as one coroutine: game services, then advertisements, then app events
 * and, if asked, the shop. Two entry points start it and share _bootStarted. The service handles
 * are static and belong to whichever instance woke last, so they are emptied when that instance
 * goes. The waits poll through these handles under a time limit, so a missing or stuck service
 * delays the boot but does not stop it.
 */
#include "game/boot/Protector.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/boot/SceneController.h"
#include "game/persistence/DatabaseController.h"
#include "game/services/AppEventsController.h"
#include "game/services/GamingServicesController.h"

namespace pizzeria {

Protector* Protector::Instance = nullptr;
bool Protector::askAgeQuestion = true;
engine::Handle<AdsController> Protector::_adsController;
engine::Handle<GamingServicesController> Protector::_gamingServicesController;

void Protector::Awake() {
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
  DatabaseController::DatabaseFileController(Environments::LOCAL);
}

void Protector::Start() { TakeServices(); }

void Protector::OnDestroy() {
  // An older instance destroyed after a newer one has woken must not clear the statics the newer
  // one uses.
  if (Instance != this) return;
  Instance = nullptr;
  _adsController = {};
  _gamingServicesController = {};
}

void Protector::TakeServices() {
  _adsController = engine::Handle<AdsController>(AdsController::Instance);
  _gamingServicesController = engine::Handle<GamingServicesController>(GamingServicesController::Instance);
}

void Protector::StarSceneLoading() {
  // The flag is shared with StartServicesOnly and is not reset here, so the first of the two calls
  // decides whether a shop is opened.
  if (_bootStarted) return;
  _bootStarted = true;
  StartCoroutine(BootRoutine(true));
}

void Protector::StartServicesOnly() {
  if (_bootStarted) return;
  _bootStarted = true;
  StartCoroutine(BootRoutine(false));
}

engine::Routine Protector::BootRoutine(bool loadShop) {
  // Covers a boot that begins before Start has run or before a service existed; one empty handle
  // makes both be taken again.
  if (!_adsController.get() || !_gamingServicesController.get()) TakeServices();
  const auto& time = engine().time();

  // The game services first; a platform that never finishes is not waited for for ever.
  double deadline = time.realtimeSinceStartup() + kServiceWaitLimitSeconds;
  // The handle is looked up at each poll, so a service that goes away during the wait ends it
  // instead of being read after its end.
  const auto servicesInitialising = [] {
    const GamingServicesController* services = _gamingServicesController.get();
    return services && services->ServiceStatus() == ServicesInitializationState::Initializing;
  };
  while (servicesInitialising() && time.realtimeSinceStartup() < deadline) co_await engine::WaitForEndOfFrame();
  if (servicesInitialising()) {
    engine::Log::Warning("the game services did not finish starting within " +
                         std::to_string(static_cast<int>(kServiceWaitLimitSeconds)) +
                         " s; the game starts without waiting for them");
  }

  AdsController* ads = _adsController.get();
  if (ads) {
    // A shop opened directly, or a run the bot plays, does not stop at the age question.
    if (!loadShop || !askAgeQuestion) ads->askAgeQuestion = false;
    ads->StartAdSystem();
  } else {
    engine::Log::Warning("no advertisement system in the start scene; the game starts without it");
  }
  // The limit starts afresh here: with 10 s for each wait, the two together can take about 20 s of
  // real time.
  deadline = time.realtimeSinceStartup() + kServiceWaitLimitSeconds;
  const auto adsUndecided = [] {
    const AdsController* a = _adsController.get();
    return a && !a->CompletedFindAdsThatWillBeWaitingToLoad();
  };
  while (adsUndecided() && time.realtimeSinceStartup() < deadline) co_await engine::WaitForEndOfFrame();
  if (adsUndecided()) {
    engine::Log::Warning("the advertisement system did not say which advertisements to wait for within " +
                         std::to_string(static_cast<int>(kServiceWaitLimitSeconds)) +
                         " s; the game starts without waiting for them");
  }

  if (AppEventsController::Instance) AppEventsController::Instance->StartAppEvents();
  if (!loadShop) co_return;
  if (SceneController::Instance) {
    // The empty name is not used: in the start phase the scene controller picks the shop itself
    // from the save.
    SceneController::Instance->Load("", true);
  } else {
    engine::Log::Error("the start scene has no scene controller: no shop can be opened");
  }
}

ENGINE_REGISTER_COMPONENT(Protector)

}  // namespace pizzeria
