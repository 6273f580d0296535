#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/RecentRecord.h"

namespace engine {

class Engine;

// What shakes: a game controller's rumble motors on a real machine, nothing in
// headless runs and tests.
class RumbleDevice {
 public:
  virtual ~RumbleDevice() = default;
  // Strengths 0..1 of the low- and high-frequency motors for a time; false when
  // nothing can rumble now (no controller plugged in, or one without motors).
  virtual bool Rumble(float low, float high, int milliseconds) = 0;
};

// The run's vibration: every request is written down (so tests and headless runs
// see what would have shaken) and handed to the device when one is installed.
class Rumble : public EngineSystem {
 public:
  struct Request {
    std::string pattern;
    float low = 0;
    float high = 0;
    int milliseconds = 0;
    bool felt = false;  // a device carried it out
  };

  explicit Rumble(Engine& engine);
  ~Rumble() override;

  // The engine's rumble while it lives (the latest one made); nullptr otherwise.
  static Rumble* Current();

  // Nullptr plays on no device.
  void Install(std::unique_ptr<RumbleDevice> device) { device_ = std::move(device); }
  bool hasDevice() const { return device_ != nullptr; }

  void Play(const std::string& pattern, float low, float high, int milliseconds);

  // The latest requests: at least kKeptRequests of them (the record of a long run
  // would otherwise grow without end).
  static constexpr std::size_t kKeptRequests = 4096;
  const std::vector<Request>& requests() const { return requests_.entries(); }
  void ClearRequests() { requests_.Clear(); }

 private:
  std::unique_ptr<RumbleDevice> device_;
  RecentRecord<Request> requests_{kKeptRequests};
};

}  // namespace engine
