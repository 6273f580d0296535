#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/overlays/OverlayType.h"
#include "game/overlays/PoolingOverlay.h"

namespace pizzeria {

// Screen elements shown above world objects for a while: at most one of each kind
// per target, idle elements kept per kind for the next one, and the first entry
// whose time is up goes back to the idle ones (one a frame). Active is the record
// of a shown element ({target, element, startTime, duration} and, where kinds
// differ, an overlayType); Element names its element handle.
template <typename Active, engine::Handle<engine::GameObject> Active::*Element>
class TimedOverlayPool {
 public:
  // Shows an element of that kind above the target from now on for duration: the
  // target's entry of that kind is refreshed (taking a fresh element when its own
  // went with a destroyed hierarchy), else a new entry takes the first idle element
  // of that kind or a copy of original placed at parent. Null when there is no
  // element to show.
  engine::GameObject* Show(engine::GameObject& target, OverlayType kind, const engine::GameObject* original,
                           engine::GameObject* parent, float now, float duration) {
    for (Active& active : _active) {
      if (active.targetHandler.get() != &target || KindOf(active) != kind) continue;
      active.startTime = now;
      active.duration = duration;
      engine::GameObject* element = (active.*Element).get();
      if (!element && (element = Take(kind, original, parent))) active.*Element = element;
      return element;
    }
    engine::GameObject* element = Take(kind, original, parent);
    if (element) _active.push_back(Entry(target, *element, now, duration, kind));
    return element;
  }

  // Takes away the target's first element, whatever its kind.
  void Hide(const engine::GameObject& target) {
    for (std::size_t i = 0; i < _active.size(); ++i) {
      if (_active[i].targetHandler.get() == &target) {
        Release(i);
        return;
      }
    }
  }

  // The first entry whose time is up at `now` goes back to the idle elements.
  void ExpireOne(double now) {
    for (std::size_t i = 0; i < _active.size(); ++i) {
      const Active& active = _active[i];
      if (static_cast<double>(active.startTime) + static_cast<double>(active.duration) < now) {
        Release(i);
        return;
      }
    }
  }

  const std::vector<Active>& active() const { return _active; }
  const std::vector<PoolingOverlay>& idle() const { return _idle; }

 private:
  static OverlayType KindOf(const Active& active) {
    if constexpr (requires { active.overlayType; }) {
      return active.overlayType;
    } else {
      return OverlayType::Normal;
    }
  }

  static Active Entry(engine::GameObject& target, engine::GameObject& element, float now, float duration,
                      OverlayType kind) {
    Active entry{};
    entry.targetHandler = &target;
    entry.*Element = &element;
    entry.startTime = now;
    entry.duration = duration;
    if constexpr (requires { entry.overlayType; }) entry.overlayType = kind;
    return entry;
  }

  engine::GameObject* Take(OverlayType kind, const engine::GameObject* original, engine::GameObject* parent) {
    for (auto it = _idle.begin(); it != _idle.end();) {
      if (it->overlayType != kind) {
        ++it;
        continue;
      }
      engine::GameObject* element = it->overlayHandler.get();
      it = _idle.erase(it);
      if (!element) continue;  // destroyed with its old target's hierarchy
      element->SetActive(true);
      if (parent) element->SetParent(parent, false);
      return element;
    }
    if (!original) return nullptr;
    engine::GameObject* element =
        parent ? engine::Instantiate(*original, parent, parent->transform().position(), parent->transform().rotation())
               : engine::Instantiate(*original);
    if (element) element->SetActive(true);
    return element;
  }

  void Release(std::size_t index) {
    const Active active = _active[index];
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(index));
    if (engine::GameObject* object = (active.*Element).get()) {
      _idle.push_back({active.*Element, KindOf(active)});
      object->SetActive(false);
    }
  }

  std::vector<PoolingOverlay> _idle;
  std::vector<Active> _active;
};

}  // namespace pizzeria
