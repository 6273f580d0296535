#include "engine/anim/AnimationEventRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AnimationEventRegistry& AnimationEventRegistry::Instance() {
  static AnimationEventRegistry registry;
  return registry;
}

bool AnimationEventRegistry::Add(std::string name, Receiver receiver) {
  auto& list = receivers_[std::move(name)];
  for (const auto& existing : list) {
    if (existing.type == receiver.type) return false;
  }
  list.push_back(std::move(receiver));
  return true;
}

bool AnimationEventRegistry::Has(std::string_view name) const { return receivers_.find(name) != receivers_.end(); }

int AnimationEventRegistry::Invoke(GameObject& object, const AnimationEvent& event) const {
  auto it = receivers_.find(event.function);
  if (it == receivers_.end()) return 0;
  const std::vector<Receiver>& receivers = it->second;
  // The receivers may add, remove or destroy components, or the object itself.
  std::vector<Handle<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  int called = 0;
  for (auto& handle : components) {
    Component* component = handle.get();
    if (!component) continue;
    // The declaration of the component's own type wins over a base's, so an operation
    // declared by both a base and a subclass runs once.
    const Receiver* chosen = nullptr;
    for (const Receiver& r : receivers) {
      if (r.type == std::type_index(typeid(*component))) chosen = &r;
    }
    if (!chosen) {
      for (const Receiver& r : receivers) {
        if (r.accepts(*component)) {
          chosen = &r;
          break;
        }
      }
    }
    if (!chosen) continue;
    ++called;
    const std::string hook = "animation event " + event.function;
    Engine::SafeCall(*component, hook.c_str(), [&] { chosen->call(*component, event); });
  }
  return called;
}

}  // namespace engine
