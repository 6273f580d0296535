#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Random;
class Time;
class Transform;

// A behaviour attached to a game object. The engine calls the hooks in this order:
// Awake once at creation (or at the first activation of an inactive object),
// OnEnable each time it becomes active and enabled, Start once before its first
// fixed step or update, then FixedUpdate / trigger callbacks every physics step,
// Update, LateUpdate every frame, OnDisable when it stops being active and
// enabled, OnDestroy once when it is destroyed (at the end of the frame).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Readable name of the concrete class, for logs and the inspector.
  std::string TypeName() const;

  // Routines belong to the component: they stop when it is destroyed or its object
  // is deactivated. Starting one runs its body up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  int activeSlot_ = -1;  // index in the engine's list of active components
};

}  // namespace engine
