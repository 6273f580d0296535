#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// Draws one primitive shape with a material on its object. The renderer draws the
// enabled renderers of active objects; the game reads their bounds headless (an
// item's height, the middle of a station, the height of a row of bills).
class MeshRenderer : public Component {
 public:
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
  Bounds localBounds() const { return geometry().LocalBounds(); }

  // The box around every renderer in the tree of `root` (by default only enabled
  // renderers of active objects); nothing when there is none.
  static std::optional<Bounds> HierarchyBounds(const GameObject& root, bool includeInactive = false);

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<MeshRenderer>& t);

 private:
  PrimitiveShape shape_ = PrimitiveShape::Box;
  glm::vec3 size_{1, 1, 1};
  glm::vec3 center_{0, 0, 0};
  float cornerRadius_ = 0.1f;
  Material material_;
};

}  // namespace engine
