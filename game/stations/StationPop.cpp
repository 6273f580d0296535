#include "game/stations/StationPop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace pizzeria {
namespace {

constexpr float kStartFactor = 0.6f;
constexpr float kSwing = 4.0f;

bool HasCollider(const engine::GameObject& object) { return object.GetComponent<engine::Collider>() != nullptr; }

bool SubtreeHasCollider(const engine::GameObject& object) {
  if (HasCollider(object)) return true;
  return std::ranges::any_of(object.children(), [](const auto& child) { return SubtreeHasCollider(*child); });
}

}  // namespace

void StationPop::Play(engine::GameObject& station) {
  engine::RenderWorld* render = station.engine().FindSystem<engine::RenderWorld>();
  if (!render || !render->particlesDrawn()) return;
  StationPop* pop = station.GetComponent<StationPop>();
  if (!pop) {
    pop = &station.AddComponent<StationPop>();
    pop->Collect();
  }
  pop->elapsed = 0;
  pop->Apply(Factor(0));
}

float StationPop::Factor(float t) {
  // An ease out that swings past its end: from 0 up to about 1.38 near two thirds of
  // the way, then exactly 1, so the factor goes from 0.6 to about 1.15 and settles at 1.
  const float x = std::clamp(t / kSeconds, 0.0f, 1.0f) - 1;
  const float eased = 1 + (kSwing + 1) * x * x * x + kSwing * x * x;
  return kStartFactor + (1 - kStartFactor) * eased;
}

void StationPop::Collect() {
  // The topmost parts whose whole subtree is drawn only; parts with colliders stay.
  std::vector<engine::GameObject*> open{&gameObject()};
  while (!open.empty()) {
    engine::GameObject* object = open.back();
    open.pop_back();
    for (const auto& child : object->children()) {
      if (!SubtreeHasCollider(*child)) {
        if (!child->GetComponentsInChildren<engine::MeshRenderer>(true).empty())
          _parts.push_back({&child->transform(), child->transform().localScale()});
      } else {
        open.push_back(child.get());
      }
    }
  }
}

void StationPop::Apply(float factor) {
  for (const Part& part : _parts) {
    if (engine::Transform* transform = part.transform.get()) transform->SetLocalScale(part.scale * factor);
  }
}

void StationPop::Update() {
  elapsed += static_cast<float>(engine().time().deltaTime());
  Apply(Factor(elapsed));
  if (elapsed >= kSeconds) engine().Destroy(*this);
}

ENGINE_REGISTER_COMPONENT(StationPop)

}  // namespace pizzeria
