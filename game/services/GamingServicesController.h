#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/GamingServicesEnv.h"
#include "game/services/ServicesInitializationState.h"

namespace pizzeria {

// Starts the cloud game services before the first frame; the boot waits while they
// are initialising. The platform's services are not on this machine: the local
// start-up has nothing to wait for and ends initialised at once (the sign-in and
// the achievements belong to SocialController). Lives for the whole run.
class GamingServicesController : public engine::Component {
 public:
  static GamingServicesController* Instance;

  GamingServicesEnv servicesEnv = GamingServicesEnv::Production;

  ServicesInitializationState ServiceStatus() const { return _serviceStatus; }
  // The environment's name as the services know it ("production", "development").
  const std::string& environmentName() const { return _serviceEnvList.at(servicesEnv); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<GamingServicesController>& t);

 protected:
  ServicesInitializationState _serviceStatus = ServicesInitializationState::Initializing;

 private:
  std::map<GamingServicesEnv, std::string> _serviceEnvList{{GamingServicesEnv::Production, "production"},
                                                           {GamingServicesEnv::Development, "development"}};
};

}  // namespace pizzeria
