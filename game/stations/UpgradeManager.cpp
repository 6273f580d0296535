#include "game/stations/UpgradeManager.h"

namespace pizzeria {

ENGINE_REGISTER_COMPONENT(UpgradeManager)

}  // namespace pizzeria
