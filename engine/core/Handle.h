#pragma once

#include <cassert>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A reference to a game object or component that fails its lookup once the
// target has been destroyed, instead of dangling.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) token_ = static_cast<const Object*>(target)->lifeToken();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const {
    T* t = get();
    assert(t && "handle target is gone");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Casts the target to a subclass; empty when the target is of another kind.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  void Reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
