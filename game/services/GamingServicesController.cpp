#include "game/services/GamingServicesController.h"

#include "engine/core/Log.h"
#include "game/services/SocialController.h"

namespace pizzeria {

GamingServicesController* GamingServicesController::Instance = nullptr;

void GamingServicesController::Awake() { Instance = this; }

void GamingServicesController::Start() {
  // The local services have no cloud project to reach: they are ready as soon as asked.
  _serviceStatus = ServicesInitializationState::Initialized;
  engine::Log::Message("game services initialised (" + environmentName() + ", local)");
  if (SocialController* social = SocialController::Instance) social->StartSocial();
}

void GamingServicesController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GamingServicesController::RegisterFields(engine::FieldTable<GamingServicesController>& t) {
  t.Field("servicesEnv", &GamingServicesController::servicesEnv);
}

ENGINE_REGISTER_COMPONENT(GamingServicesController)

}  // namespace pizzeria
