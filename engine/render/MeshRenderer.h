#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

class Model;

// Draws one primitive shape, or a model, with a material on its object. The renderer
// draws the enabled renderers of active objects; the game reads their bounds headless
// (an item's height, the middle of a station, the height of a row of bills).
class MeshRenderer : public Component {
 public:
  // The model drawn instead of the primitive ("oven" is models/oven.glb, drawn at its
  // own size); empty for the primitive. A model that cannot be read leaves the primitive.
  const std::string& model() const { return model_; }
  void SetModel(std::string name) {
    model_ = std::move(name);
    loaded_.reset();
    loadTried_ = false;
  }
  // The model read from the library; null for a primitive or a model that could not be read.
  const Model* LoadedModel() const;
  // The same, shared (the renderer keeps what it draws alive).
  const std::shared_ptr<const Model>& sharedModel() const {
    LoadedModel();
    return loaded_;
  }
  PrimitiveShape shape() const { return shape_; }
  void SetShape(PrimitiveShape shape) { shape_ = shape; }
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size) { size_ = size; }
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center) { center_ = center; }
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }

  const Material& material() const { return material_; }
  Material& material() { return material_; }
  void SetMaterial(const Material& material) { material_ = material; }

  // The primitive as it is drawn now, in local space.
  virtual PrimitiveGeometry geometry() const;
  // The world-space box around what is drawn (whether or not it is drawn now).
  Bounds bounds() const;
  Bounds localBounds() const;

  // The box around every renderer in the tree of `root` (by default only enabled
  // renderers of active objects); nothing when there is none.
  static std::optional<Bounds> HierarchyBounds(const GameObject& root, bool includeInactive = false);

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<MeshRenderer>& t);

 protected:
  // The loaded model's box in local space as it is drawn now.
  virtual Bounds ModelBounds(const Model& model) const;

 private:
  std::string model_;
  mutable std::shared_ptr<const Model> loaded_;
  mutable bool loadTried_ = false;
  PrimitiveShape shape_ = PrimitiveShape::Box;
  glm::vec3 size_{1, 1, 1};
  glm::vec3 center_{0, 0, 0};
  float cornerRadius_ = 0.1f;
  Material material_;
};

}  // namespace engine
