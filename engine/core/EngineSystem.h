#pragma once

namespace engine {

class Engine;

// A part of the engine that takes its turn in the frame (physics, navigation,
// animation, rendering). Systems are made on first use through Engine::System<T>()
// and live as long as the engine, longer than every component.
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
};

}  // namespace engine
