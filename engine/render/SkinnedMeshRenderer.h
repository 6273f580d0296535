#pragma once

#include <string_view>
#include <vector>

#include "engine/render/BlendShape.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose primitive deforms by named blend shapes (a faucet opening, a
// drink box emptying). Weights run from 0 to 100; several shapes add up.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
  void AddBlendShape(BlendShape shape) { blendShapes_.push_back(std::move(shape)); }
  // The index of the shape of that name, -1 when there is none.
  int GetBlendShapeIndex(std::string_view name) const;
  // 0 for an index out of range.
  float GetBlendShapeWeight(int index) const;
  // Clamped to 0..100; an index out of range is logged and ignored.
  void SetBlendShapeWeight(int index, float weight);

  PrimitiveGeometry geometry() const override;

  static void RegisterFields(FieldTable<SkinnedMeshRenderer>& t);

 private:
  std::vector<BlendShape> blendShapes_;
};

}  // namespace engine
