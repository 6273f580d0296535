#pragma once

#include <string>
#include <type_traits>
#include <vector>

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
  bool hasGameObject() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Readable name of the concrete class, for logs and the inspector.
  std::string TypeName() const;

  // A small number for the concrete class, the same for every object of that class in
  // the process (both shared libraries). Lookups by type cache their answer per number.
  int typeSlot() const { return typeSlot_ >= 0 ? typeSlot_ : AssignTypeSlot(); }

  // Routines belong to the component: they stop when it is destroyed or its object
  // is deactivated. Starting one runs its body up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class that does not override one of these three is taken off that hook's list
  // the first time the empty body runs: most components never need the call.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Engine;

  int AssignTypeSlot() const;

  GameObject* gameObject_ = nullptr;
  mutable int typeSlot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool listed_ = false;              // in the engine's lists by class
  int activeSlot_ = -1;              // index in the engine's list of active components
  int hookSlots_[3] = {-1, -1, -1};  // indexes in the engine's lists per frame hook
};

// Whether a component is a T, answered once per concrete class and then from a table:
// a dynamic_cast between the two shared libraries settles by comparing type names.
template <class T>
bool IsComponentOf(const Component& component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;  // every component is one
  } else {
    static std::vector<signed char> answers;  // per type slot: 0 not asked yet, 1 yes, -1 no
    const auto slot = static_cast<size_t>(component.typeSlot());
    if (slot >= answers.size()) answers.resize(slot + 1, 0);
    signed char& answer = answers[slot];
    if (answer == 0) answer = dynamic_cast<const T*>(&component) ? 1 : -1;
    return answer > 0;
  }
}

// The component as a T, or nullptr; dynamic_cast's answer without its cost.
template <class T, class From>
T* ComponentAs(From* component) {
  if constexpr (requires { static_cast<T*>(component); }) {
    return component && IsComponentOf<std::remove_cv_t<T>>(*component) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace engine
