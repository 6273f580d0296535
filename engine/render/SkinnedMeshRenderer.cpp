#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i) {
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= blendShapeCount()) return 0;
  return blendShapes_[static_cast<size_t>(index)].weight;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    Log::Error("SetBlendShapeWeight: '" + gameObject().Path() + "' has no blend shape " + std::to_string(index) +
               " (it has " + std::to_string(blendShapeCount()) + ")");
    return;
  }
  blendShapes_[static_cast<size_t>(index)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 100.0f) : 0.0f;
}

PrimitiveGeometry SkinnedMeshRenderer::geometry() const {
  PrimitiveGeometry g = MeshRenderer::geometry();
  for (const BlendShape& shape : blendShapes_) {
    const float share = std::clamp(shape.weight, 0.0f, 100.0f) / 100.0f;
    g.size += shape.sizeDelta * share;
    g.center += shape.centerDelta * share;
  }
  return g;
}

void SkinnedMeshRenderer::RegisterFields(FieldTable<SkinnedMeshRenderer>& t) {
  t.Inherit<MeshRenderer>();
  t.Field("blendShapes", &SkinnedMeshRenderer::blendShapes_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SkinnedMeshRenderer)

namespace {

// "SkinnedMeshRenderer.blendShape.Open": the weight of the shape named Open.
[[maybe_unused]] const bool registeredBlendShape = [] {
  engine::AnimatedProperty property;
  property.name = "SkinnedMeshRenderer.blendShape";
  property.arity = 1;
  property.takesArgument = true;
  property.bind = [](engine::GameObject& target, std::string_view shape) -> engine::AnimatedBinding {
    auto* renderer = target.GetComponent<engine::SkinnedMeshRenderer>();
    const int index = renderer ? renderer->GetBlendShapeIndex(shape) : -1;
    if (index < 0) return {};
    engine::Handle<engine::SkinnedMeshRenderer> handle(renderer);
    return {[handle, index](float* v) {
              if (auto* r = handle.get()) v[0] = r->GetBlendShapeWeight(index);
            },
            [handle, index](const float* v) {
              if (auto* r = handle.get(); r && index < r->blendShapeCount()) r->SetBlendShapeWeight(index, v[0]);
            }};
  };
  return engine::AnimatedPropertyRegistry::Instance().Register(std::move(property));
}();

}  // namespace
