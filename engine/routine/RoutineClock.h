#pragma once

namespace engine {

// The clocks a routine scheduler reads: frames begun so far, the game clock (scaled,
// the fixed clock inside a fixed step) and real time since start-up.
class RoutineClock {
 public:
  virtual long frameCount() const = 0;
  virtual double time() const = 0;
  virtual double realtimeSinceStartup() const = 0;

 protected:
  ~RoutineClock() = default;
};

}  // namespace engine
