/*
 * Deforms a mesh renderer's primitive or model by weighted blend shapes and poses the model from
 * the animator on its object or above. The weights in `blendShapes_` feed two paths: geometry()
 * turns them into size and centre offsets, and MorphWeights into morph target weights, which
 * ModelBounds also uses. PoseNodes asks ModelClip for a clip and a time, samples that clip over
 * the rest pose and builds the node matrices. The registration at the end lets an animation drive
 * one weight by shape name.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// With duplicate names the first shape wins, so a weight set by name does not reach the later
// ones.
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
  // NaN would pass through std::clamp unchanged, so a weight that is not finite becomes 0;
  // infinity gives 0 as well, not 100.
  blendShapes_[static_cast<size_t>(index)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 100.0f) : 0.0f;
}

PrimitiveGeometry SkinnedMeshRenderer::geometry() const {
  PrimitiveGeometry g = MeshRenderer::geometry();
  for (const BlendShape& shape : blendShapes_) {
    // Clamped again because AddBlendShape stores a weight without going through
    // SetBlendShapeWeight. At weight 25, a sizeDelta of 2 adds 0.5.
    const float share = std::clamp(shape.weight, 0.0f, 100.0f) / 100.0f;
    g.size += shape.sizeDelta * share;
    g.center += shape.centerDelta * share;
  }
  return g;
}

int SkinnedMeshRenderer::ModelClip(const Model& model, float& time) const {
  time = 0;
  const Animator* animator = gameObject().GetComponentInParent<Animator>();
  const AnimatorController* controller = animator ? animator->controller() : nullptr;
  int clip = -1;
  float cycle = 0;
  if (controller) {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    // The share of the clip that has played: a looping state at 2.25 gives 0.25, while a
    // non-looping one stays at 1 and holds the clip's end.
    cycle =
        info.loop ? info.normalizedTime - std::floor(info.normalizedTime) : std::clamp(info.normalizedTime, 0.0f, 1.0f);
    for (const ModelClipRule& rule : modelClips_) {
      if (rule.state != info.name) continue;
      // A named parameter has to exist and be true; an empty one lets the rule hold whenever the
      // state matches.
      if (!rule.parameter.empty() && !(animator->HasParameter(rule.parameter) && animator->GetBool(rule.parameter))) {
        continue;
      }
      clip = model.FindClip(rule.clip);
      // A rule whose clip the model lacks does not end the search, so the order of the rules is
      // their priority.
      if (clip >= 0) break;
    }
    if (clip < 0) {
      const int state = controller->FindState(info.name);
      if (state >= 0) {
        if (const auto* c = controller->ClipOf(controller->states()[static_cast<size_t>(state)]))
          clip = model.FindClip(c->name);
      }
    }
    if (clip < 0) {
      std::string lower = info.name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      clip = model.FindClip(lower);
    }
  }
  if (clip < 0) {
    clip = model.FindClip("idle");
    // Without an animator, idle breathes by the game clock.
    if (!controller && clip >= 0) {
      // The remainder is taken in double before the cast, which keeps it exact as the clock grows.
      // A 2 second clip at clock 7.5 is at 1.5.
      const float d = model.clips()[static_cast<size_t>(clip)].duration;
      time = d > 0 ? static_cast<float>(std::fmod(engine().time().time(), static_cast<double>(d))) : 0;
      return clip;
    }
  }
  // Idle chosen under a controller ends up here too, so it follows the state's cycle and not the
  // game clock.
  if (clip >= 0) time = cycle * model.clips()[static_cast<size_t>(clip)].duration;
  return clip;
}

std::vector<float> SkinnedMeshRenderer::MorphWeights(const Model& model) const {
  std::vector<float> weights(static_cast<size_t>(model.morphCount()), 0.0f);
  for (const BlendShape& shape : blendShapes_) {
    const int target = model.FindMorph(shape.name);
    if (target >= 0 && target < static_cast<int>(weights.size())) {
      weights[static_cast<size_t>(target)] += std::clamp(shape.weight, 0.0f, 100.0f) / 100.0f;
    }
  }
  return weights;
}

void SkinnedMeshRenderer::PoseNodes(const Model& model, std::vector<glm::mat4>& nodeMatrices) const {
  float time = 0;
  const int clip = ModelClip(model, time);
  if (clip < 0) {
    nodeMatrices = model.restMatrices();
    return;
  }
  // Back to rest in place: no allocation per character and frame.
  pose_.resize(model.nodes().size());
  // `pose_` still holds the previous call's result, so every node is reset before sampling. As
  // this const method writes to it, two calls on one renderer must not overlap.
  for (size_t i = 0; i < pose_.size(); ++i) {
    const Model::Node& node = model.nodes()[i];
    pose_[i] = {node.translation, node.rotation, node.scale};
  }
  model.Sample(clip, time, pose_);
  model.NodeMatrices(pose_, nodeMatrices);
}

Bounds SkinnedMeshRenderer::ModelBounds(const Model& model) const {
  const std::vector<float> weights = MorphWeights(model);
  return model.LocalBounds(weights);
}

void SkinnedMeshRenderer::RegisterFields(FieldTable<SkinnedMeshRenderer>& t) {
  t.Inherit<MeshRenderer>();
  t.Field("blendShapes", &SkinnedMeshRenderer::blendShapes_);
  t.Field("modelClips", &SkinnedMeshRenderer::modelClips_);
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
    // The shape is looked up once, at binding. The handle is checked at each use in case the
    // renderer is gone, and the index before a write, which would otherwise log an error each
    // time.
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
