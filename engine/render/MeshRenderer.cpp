/*
 * Answers what a renderer shows and how large it is, and lets animation clips change its colours.
 * A readable model takes the place of the primitive, so both bounds methods ask LoadedModel first
 * and fall back to the primitive's geometry. ModelBounds and geometry are virtual, so a subclass
 * that deforms its shape changes the boxes as well.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderWorld.h"

namespace engine {

PrimitiveGeometry MeshRenderer::geometry() const { return {shape_, size_, center_, cornerRadius_}; }

namespace {

// The box around the turned box, found without visiting its eight corners: each local axis adds
// the absolute value of its matrix column times its half size. Half sizes (2, 1, 1) turned 90
// degrees about y become (1, 1, 2).
Bounds Transformed(const Bounds& local, const glm::mat4& m) {
  const glm::vec3 center(m * glm::vec4(local.center, 1));
  glm::vec3 extents(0);
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(glm::vec3(m[axis])) * local.extents[axis];
  return {center, extents};
}

}  // namespace

// Loads on first use. The const bounds methods come through here, which is why the cached result
// is mutable.
const Model* MeshRenderer::LoadedModel() const {
  if (model_.empty()) return nullptr;
  if (!loaded_ && !loadTried_) {
    // Noted before the load, so a model that failed is not asked for again at each call; SetModel
    // clears the note.
    loadTried_ = true;
    loaded_ = engine().System<ModelLibrary>().Get(model_);
  }
  return loaded_.get();
}

Bounds MeshRenderer::ModelBounds(const Model& model) const { return model.LocalBounds(); }

Bounds MeshRenderer::bounds() const {
  if (const Model* m = LoadedModel()) return Transformed(ModelBounds(*m), transform().localToWorldMatrix());
  return geometry().WorldBounds(transform().localToWorldMatrix());
}

Bounds MeshRenderer::localBounds() const {
  if (const Model* m = LoadedModel()) return ModelBounds(*m);
  return geometry().LocalBounds();
}

std::optional<Bounds> MeshRenderer::HierarchyBounds(const GameObject& root, bool includeInactive) {
  // Stays empty until the first box, since starting from a default box would pull the origin into
  // the result.
  std::optional<Bounds> total;
  for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(includeInactive)) {
    if (!includeInactive && !renderer->enabled()) continue;
    const Bounds b = renderer->bounds();
    if (total) {
      total->Encapsulate(b);
    } else {
      total = b;
    }
  }
  return total;
}

void MeshRenderer::OnEnable() { engine().System<RenderWorld>().Add(*this); }
void MeshRenderer::OnDisable() { engine().System<RenderWorld>().Remove(*this); }

void MeshRenderer::RegisterFields(FieldTable<MeshRenderer>& t) {
  t.Field("model", &MeshRenderer::model_);
  t.Field("shape", &MeshRenderer::shape_);
  t.Field("size", &MeshRenderer::size_);
  t.Field("center", &MeshRenderer::center_);
  t.Field("cornerRadius", &MeshRenderer::cornerRadius_);
  t.Field("material", &MeshRenderer::material_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshRenderer)

namespace {

// Clips fade and tint renderers through these.
engine::Color ReadColor(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void WriteColor(const engine::Color& c, float* v) {
  v[0] = c.r;
  v[1] = c.g;
  v[2] = c.b;
  v[3] = c.a;
}

// The constant exists for its initialiser, which registers the property during static
// initialisation. The 4 is the number of floats the two lambdas read and write: r, g, b, a.
[[maybe_unused]] const bool registeredColor =
    engine::AnimatedPropertyRegistry::Instance().RegisterComponentProperty<engine::MeshRenderer>(
        "MeshRenderer.color", 4, [](const engine::MeshRenderer& r, float* v) { WriteColor(r.material().color, v); },
        [](engine::MeshRenderer& r, const float* v) { r.material().color = ReadColor(v); });
[[maybe_unused]] const bool registeredEmission =
    engine::AnimatedPropertyRegistry::Instance().RegisterComponentProperty<engine::MeshRenderer>(
        "MeshRenderer.emission", 4,
        [](const engine::MeshRenderer& r, float* v) { WriteColor(r.material().emission, v); },
        [](engine::MeshRenderer& r, const float* v) { r.material().emission = ReadColor(v); });

}  // namespace
