#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/FieldRegistry.h"

namespace engine {

class Engine;

// Deep copies. A copy is built whole before any of its components wakes; then it
// wakes in tree order (Awake, OnEnable), like a loaded scene. Without a parent the
// copy becomes a root of the active scene. Copies keep the original's names.

// A copy of a live object and its children with every registered field: references
// to objects and components inside the original's tree point into the copy, all
// others stay. Without a parent the copy takes the original's world pose, with one
// the original's local pose. Components of unregistered kinds are not copied.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, GameObject* parent, const glm::vec3& position,
                        const glm::quat& rotation);

// How deep templates may be made inside each other (a component of one, waking,
// instantiating the next).
inline constexpr std::size_t kMaxTemplateNesting = 16;

// A new tree from a template file (read and checked once, then cached), at the
// template root's own local pose. Null, with the errors logged, when the template is
// missing or bad, or when it would be made inside a copy of itself being made, or
// nested deeper than kMaxTemplateNesting.
GameObject* Instantiate(Engine& engine, const TemplateRef& templateRef, GameObject* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(Engine& engine, const TemplateRef& templateRef, GameObject* parent, const glm::vec3& position,
                        const glm::quat& rotation);

}  // namespace engine
