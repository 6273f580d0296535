/*
 * Holds a headless device from construction on, so facts() has one to return before anything is
 * installed.
 */
#include "engine/device/DeviceFactsSystem.h"

#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/WebRequest.h"

namespace engine {

DeviceFactsSystem::DeviceFactsSystem(Engine&) : facts_(std::make_unique<DeviceFactsHeadless>()) {}

DeviceFactsSystem::~DeviceFactsSystem() = default;

void DeviceFactsSystem::AfterUpdate(Engine&) { facts_->web().Update(); }

}  // namespace engine
