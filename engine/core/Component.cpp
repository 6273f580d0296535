/*
 * Links a component to the engine through its game object: enabling, frame hooks and routines all
 * go that way. Calls that may come before there is an object test for it first, while the plain
 * accessors, from transform to random, require one. Type names and type slots come from the
 * concrete class at run time, so they work without an object.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() {
  if (listed_ && gameObject_) engine().ForgetComponent(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so the engine sees the new state.
  if (gameObject_) engine().OnComponentEnabledChanged(*this);
}

// An override must not call this base body, or the component loses its fixed steps; Update and
// LateUpdate work the same way.
void Component::FixedUpdate() {
  if (gameObject_) engine().DropHook(*this, Engine::FrameHook::FixedUpdate);
}
void Component::Update() {
  if (gameObject_) engine().DropHook(*this, Engine::FrameHook::Update);
}
void Component::LateUpdate() {
  if (gameObject_) engine().DropHook(*this, Engine::FrameHook::LateUpdate);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc; name already holds a copy.
  std::free(demangled);
  // Keeps what follows the last "::", so engine::AudioSource becomes AudioSource.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

int Component::AssignTypeSlot() const {
  static std::unordered_map<std::type_index, int> slots;
  // The map's size is the next free number: the first class gets 0, the second 1. A class already
  // listed keeps its own.
  auto [it, added] = slots.try_emplace(std::type_index(typeid(*this)), static_cast<int>(slots.size()));
  typeSlot_ = it->second;
  return typeSlot_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can still start routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warning("a routine of " + TypeName() + " cannot start: '" +
                 (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& routine) {
  if (gameObject_) engine().routines().Stop(routine);
  // The caller's handle is emptied even when there is no object to reach the engine through.
  routine.Reset();
}

void Component::StopAllCoroutines() {
  if (gameObject_) engine().routines().StopAll(this);
}

}  // namespace engine
