#pragma once

namespace engine {

class Engine;

// A part of the engine that takes its turn in the frame (physics, navigation,
// animation, rendering). Systems are made on first use through Engine::System<T>()
// and live as long as the engine, longer than every component. Like a component's
// hooks, a system's turns never let an exception out: a failure is logged and the
// frame goes on.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Lower runs first within each phase.
  virtual int order() const { return 0; }

  // In each fixed step, after every component's FixedUpdate.
  virtual void FixedStep(Engine& /*engine*/) {}
  // After every component's Update and before the routines resume.
  virtual void AfterUpdate(Engine& /*engine*/) {}
  // After LateUpdate: drawing and sound.
  virtual void Render(Engine& /*engine*/) {}
  // After the routines' end-of-frame pass, before deferred destroys: whatever looks
  // at the finished frame (checks, observers, the autoplay bot's next move).
  virtual void EndOfFrame(Engine& /*engine*/) {}
};

}  // namespace engine
