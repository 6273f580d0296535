#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// Every property a clip's curve may name. The transform's "localPosition",
// "localEulerAngles" (degrees), "localScale" and the object's "active" switch are
// built in; other modules add theirs from their own files (renderers their colours
// and blend shapes, the interface its rectangles' anchored position).
class AnimatedPropertyRegistry {
 public:
  static AnimatedPropertyRegistry& Instance();

  // False when the name is taken.
  bool Register(AnimatedProperty property);

  // A property of the first component of type T on the target object.
  template <class T>
  bool RegisterComponentProperty(std::string name, int arity, std::function<void(const T&, float*)> get,
                                 std::function<void(T&, const float*)> set) {
    AnimatedProperty property;
    property.name = std::move(name);
    property.arity = arity;
    property.bind = [get, set](GameObject& target, std::string_view) -> AnimatedBinding {
      T* component = target.GetComponent<T>();
      if (!component) return {};
      Handle<T> handle(component);
      return {[handle, get](float* v) {
                if (T* c = handle.get()) get(*c, v);
              },
              [handle, set](const float* v) {
                if (T* c = handle.get()) set(*c, v);
              }};
    };
    return Register(std::move(property));
  }

  // The property a curve names, with the argument that follows its name; null when
  // no property has that name.
  const AnimatedProperty* Find(std::string_view property, std::string* argument = nullptr) const;
  std::vector<std::string> Names() const;

 private:
  AnimatedPropertyRegistry();
  std::map<std::string, AnimatedProperty, std::less<>> properties_;
};

}  // namespace engine
