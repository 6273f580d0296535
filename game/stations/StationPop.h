#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pizzeria {

// The pop of a station just built: its drawn parts swell past their size and settle
// back. Only parts without colliders move, so triggers, obstacles and the navigation
// mesh never see it; a run that draws nothing plays no pop.
class StationPop : public engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;

  // Starts the pop on `station` (an active object); nothing when nothing is drawn.
  static void Play(engine::GameObject& station);
  // The scale factor `t` seconds into the pop: from 0.6 up to about 1.15, back to exactly 1.
  static float Factor(float t);

  void Update() override;

  static void RegisterFields(engine::FieldTable<StationPop>& t) { t.Field("elapsed", &StationPop::elapsed); }

  float elapsed = 0;

 private:
  struct Part {
    engine::Handle<engine::Transform> transform;
    glm::vec3 scale;
  };
  void Collect();
  void Apply(float factor);

  std::vector<Part> _parts;
};

}  // namespace pizzeria
