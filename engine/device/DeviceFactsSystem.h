#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/device/DeviceFacts.h"

namespace engine {

class Engine;

// Where the game finds the device it runs on (engine.System<DeviceFactsSystem>()).
// Until the application installs the real device, it is a DeviceFactsHeadless,
// so tests and headless runs never touch a window, a browser or the network.
// Once a frame it hands out the web answers that have arrived.
class DeviceFactsSystem : public EngineSystem {
 public:
  explicit DeviceFactsSystem(Engine& engine);
  ~DeviceFactsSystem() override;

  DeviceFacts& facts() { return *facts_; }
  const DeviceFacts& facts() const { return *facts_; }

  // Replaces the device (never with nothing) and returns the new one.
  template <class T>
  T& Install(std::unique_ptr<T> facts) {
    T& ref = *facts;
    facts_ = std::move(facts);
    return ref;
  }

  void AfterUpdate(Engine& engine) override;

 private:
  std::unique_ptr<DeviceFacts> facts_;
};

}  // namespace engine
