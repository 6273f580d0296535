/*
 * Turns the property names found in clip curves into getter and setter pairs on live objects. The
 * constructor registers the transform's vectors and the active switch, Find splits a curve's text
 * into an entry and its argument, and the entry's bind then makes the pair for one object. The
 * closures made here hold handles, not raw pointers, and look the target up on each call.
 */
#include "engine/anim/AnimatedPropertyRegistry.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The accessors are plain function pointers, which the captureless lambdas in the constructor
// convert to, so one body serves all three vectors.
AnimatedProperty TransformVector(std::string name, glm::vec3 (*get)(const Transform&),
                                 void (*set)(Transform&, const glm::vec3&)) {
  AnimatedProperty property;
  property.name = std::move(name);
  property.arity = 3;
  property.bind = [get, set](GameObject& target, std::string_view) -> AnimatedBinding {
    Handle<Transform> handle(&target.transform());
    return {[handle, get](float* v) {
              if (Transform* t = handle.get()) {
                const glm::vec3 value = get(*t);
                v[0] = value.x;
                v[1] = value.y;
                v[2] = value.z;
              }
            },
            [handle, set](const float* v) {
              if (Transform* t = handle.get()) set(*t, glm::vec3(v[0], v[1], v[2]));
            }};
  };
  return property;
}

}  // namespace

// Built on first use, so a registration made during static initialization in another source file
// finds it ready.
AnimatedPropertyRegistry& AnimatedPropertyRegistry::Instance() {
  static AnimatedPropertyRegistry registry;
  return registry;
}

AnimatedPropertyRegistry::AnimatedPropertyRegistry() {
  Register(TransformVector(
      "localPosition", [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }));
  Register(TransformVector(
      "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }));
  Register(TransformVector(
      "localScale", [](const Transform& t) { return t.localScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }));

  AnimatedProperty active;
  active.name = "active";
  active.arity = 1;
  active.stepped = true;
  active.bind = [](GameObject& target, std::string_view) -> AnimatedBinding {
    Handle<GameObject> handle(&target);
    return {[handle](float* v) {
              if (GameObject* o = handle.get()) v[0] = o->activeSelf() ? 1.0f : 0.0f;
            },
            [handle](const float* v) {
              // Only a change is passed on, so that a key held for many frames does not
              // fight code that switches the object itself.
              GameObject* o = handle.get();
              if (o && o->activeSelf() != (v[0] >= 0.5f)) o->SetActive(v[0] >= 0.5f);
            }};
  };
  Register(std::move(active));
}

bool AnimatedPropertyRegistry::Register(AnimatedProperty property) {
  if (properties_.contains(property.name)) return false;
  // The key is copied first, because the emplace below moves the whole property, its name
  // included.
  std::string name = property.name;
  properties_.emplace(std::move(name), std::move(property));
  return true;
}

const AnimatedProperty* AnimatedPropertyRegistry::Find(std::string_view property, std::string* argument) const {
  // An exact match is refused for a property that takes an argument, since its bare name does not
  // say which one.
  if (auto it = properties_.find(property); it != properties_.end() && !it->second.takesArgument) {
    if (argument) argument->clear();
    return &it->second;
  }
  // The longest registered name that the curve's property continues with a dot.
  const AnimatedProperty* best = nullptr;
  for (const auto& [name, entry] : properties_) {
    // The + 1 demands at least one character after the dot: for a ten-letter name, eleven
    // characters ending in the dot are refused and twelve pass.
    if (!entry.takesArgument || property.size() <= name.size() + 1) continue;
    if (property.substr(0, name.size()) != name || property[name.size()] != '.') continue;
    // With "a" and "a.b" both registered to take arguments, "a.b.c" resolves to "a.b" with the
    // argument "c".
    if (!best || name.size() > best->name.size()) best = &entry;
  }
  if (best && argument) *argument = std::string(property.substr(best->name.size() + 1));
  return best;
}

std::vector<std::string> AnimatedPropertyRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : properties_) names.push_back(entry.takesArgument ? name + ".<name>" : name);
  return names;
}

}  // namespace engine
