#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

namespace detail {
// The one argument (or none) of a member function, for picking the event's parameter.
template <class M>
struct EventMethodTraits;
template <class R, class C, class... A>
struct EventMethodTraits<R (C::*)(A...)> {
  using Arguments = std::tuple<std::decay_t<A>...>;
};
template <class R, class C, class... A>
struct EventMethodTraits<R (C::*)(A...) noexcept> : EventMethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct EventMethodTraits<R (C::*)(A...) const> : EventMethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct EventMethodTraits<R (C::*)(A...) const noexcept> : EventMethodTraits<R (C::*)(A...)> {};
}  // namespace detail

// The operations that clips may call by name, declared by the component types that
// offer them, next to the field registry but apart from it:
//
//   ENGINE_REGISTER_EVENT(CustomerController, StartMovingToExit)   // in the .cpp, once
//
// An operation takes nothing, an int, a float or a string, and receives the event's
// intParameter, floatParameter or stringParameter accordingly. Each name may be
// declared by any number of types (several "PlayEffect"s); an event calls it on every
// component of the animated object whose type declares it, disabled ones included.
class AnimationEventRegistry {
 public:
  static AnimationEventRegistry& Instance();

  template <class T, class M>
  bool Register(std::string name, M method) {
    static_assert(std::is_base_of_v<Component, T>, "events are called on components");
    using Arguments = typename detail::EventMethodTraits<M>::Arguments;
    static_assert(std::tuple_size_v<Arguments> <= 1, "an event operation takes at most one argument");
    Receiver receiver{typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, nullptr};
    receiver.call = [method](Component& c, const AnimationEvent& event) {
      T& target = static_cast<T&>(c);
      if constexpr (std::tuple_size_v<Arguments> == 0) {
        (target.*method)();
      } else {
        using A = std::tuple_element_t<0, Arguments>;
        if constexpr (std::is_same_v<A, std::string>) {
          (target.*method)(event.stringParameter);
        } else if constexpr (std::is_same_v<A, float> || std::is_same_v<A, double>) {
          (target.*method)(static_cast<A>(event.floatParameter));
        } else if constexpr (std::is_integral_v<A> && !std::is_same_v<A, bool>) {
          (target.*method)(static_cast<A>(event.intParameter));
        } else {
          static_assert(std::is_same_v<A, std::string>, "event operations take an int, a float or a string");
        }
      }
    };
    return Add(std::move(name), std::move(receiver));
  }

  // Whether some type declares an operation of that name.
  bool Has(std::string_view name) const;
  // Calls the event's operation on the components of `object` that declare it (each
  // component once, through the engine's safe call) and says how many were called.
  int Invoke(GameObject& object, const AnimationEvent& event) const;

 private:
  struct Receiver {
    std::type_index type;
    std::function<bool(Component&)> accepts;
    std::function<void(Component&, const AnimationEvent&)> call;
  };
  bool Add(std::string name, Receiver receiver);

  std::map<std::string, std::vector<Receiver>, std::less<>> receivers_;
};

}  // namespace engine

#define ENGINE_REGISTER_EVENT_JOIN2(a, b) a##b
#define ENGINE_REGISTER_EVENT_JOIN(a, b) ENGINE_REGISTER_EVENT_JOIN2(a, b)
// Declares Type::Method as an operation that clips may call by the name "Method". Use
// it once, in the type's .cpp file, at namespace scope.
#define ENGINE_REGISTER_EVENT(Type, Method)                                                  \
  namespace {                                                                                \
  [[maybe_unused]] const bool ENGINE_REGISTER_EVENT_JOIN(engineRegisteredEvent_, __LINE__) = \
      ::engine::AnimationEventRegistry::Instance().Register<Type>(#Method, &Type::Method);   \
  }
