#pragma once

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/BlendShape.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelClipRule.h"

namespace engine {

// A mesh renderer whose primitive deforms by named blend shapes (a faucet opening, a
// drink box emptying). Weights run from 0 to 100; several shapes add up.
//
// With a model, a blend shape drives the model's morph target of its name (weight 100
// is the target fully on), and a skinned model moves with the animator on its object
// or above it: the state's clip of the same name (else the state's own name in lower
// case, else "idle") plays in step with the state, a loop per cycle of the state;
// `modelClips` rules pick other clips first.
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

  const std::vector<ModelClipRule>& modelClips() const { return modelClips_; }
  void AddModelClip(ModelClipRule rule) { modelClips_.push_back(std::move(rule)); }

  // The model's clip that plays now and how far into it (seconds); -1 when none does.
  int ModelClip(const Model& model, float& time) const;
  // The morph weights (0..1, by target index) the blend shapes give the model.
  std::vector<float> MorphWeights(const Model& model) const;
  // The model's node matrices (model space) as posed now.
  void PoseNodes(const Model& model, std::vector<glm::mat4>& nodeMatrices) const;

  static void RegisterFields(FieldTable<SkinnedMeshRenderer>& t);

 protected:
  Bounds ModelBounds(const Model& model) const override;

 private:
  std::vector<BlendShape> blendShapes_;
  std::vector<ModelClipRule> modelClips_;
  // Reused from frame to frame.
  mutable std::vector<Model::NodePose> pose_;
};

}  // namespace engine
