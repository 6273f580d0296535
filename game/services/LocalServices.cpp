/*
 * Loads the settings, opens the event log and puts the service components on one persistent
 * object. Configure has to run before Start, because the components work with the settings and the
 * log it sets up. Inside Configure the settings come first, since the log's rotation size is read
 * from them.
 */
#include "game/services/LocalServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppEventsController.h"
#include "game/services/AttributionController.h"
#include "game/services/EventLog.h"
#include "game/services/GamingServicesController.h"
#include "game/services/InAppReview.h"
#include "game/services/ServicesConfig.h"
#include "game/services/SocialController.h"

namespace pizzeria {

void LocalServices::Configure(engine::Engine& engine) {
  ServicesConfig::SetCurrent(
      ServicesConfig::Load(engine.System<engine::Resources>().folder().root() / "config" / "services.json"));
  // With no data folder set, the log is not opened here.
  if (!engine::DataFolder::current().empty()) {
    EventLog::Shared().Open(engine::DataFolder::current(), ServicesConfig::Current().eventLogRotateBytes);
  }
}

void LocalServices::Start(engine::Engine& engine) {
  // This one instance stands for the whole set: when it exists, none of the six components below
  // is created.
  if (AnalyticsController::Instance) return;  // the boot scene has its own
  engine::GameObject& services = engine.persistentScene().CreateGameObject("Services");
  services.AddComponent<AttributionController>();
  services.AddComponent<AnalyticsController>();
  services.AddComponent<AppEventsController>().StartAppEvents();
  services.AddComponent<SocialController>();
  services.AddComponent<GamingServicesController>();
  services.AddComponent<InAppReview>();
}

void LocalServices::Stop() { EventLog::Shared().Close(); }

}  // namespace pizzeria
