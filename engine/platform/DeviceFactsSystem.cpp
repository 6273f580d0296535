/*
 * Holds headless device facts from construction on, and updates the web requester of the current
 * facts after each engine update.
 */
#include "engine/platform/DeviceFactsSystem.h"

#include "engine/platform/DeviceFactsHeadless.h"
#include "engine/platform/WebRequest.h"

namespace engine {

DeviceFactsSystem::DeviceFactsSystem(Engine&) : facts_(std::make_unique<DeviceFactsHeadless>()) {}

DeviceFactsSystem::~DeviceFactsSystem() = default;

void DeviceFactsSystem::AfterUpdate(Engine&) { facts_->web().Update(); }

}  // namespace engine
