#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/SceneDocument.h"

namespace engine {

class Scene;

// Where a built tree's root goes in the world.
struct WorldPose {
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
};

// Makes the objects of a checked document: the whole tree first (no component wakes
// meanwhile), then every field and reference, then the tree wakes in file order.
class SceneBuilder {
 public:
  // Builds the document's roots under `parent`, or as roots of `scene` when parent is
  // null. With `pose`, the first root is placed there in world space before anything wakes.
  static std::vector<GameObject*> Build(const SceneDocument& document, Scene& scene, GameObject* parent,
                                        const SceneLinks& links, const std::optional<WorldPose>& pose = std::nullopt);
};

}  // namespace engine
