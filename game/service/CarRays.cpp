/*
 * Casts all three rays before judging any of them, so the caller receives a full set of hits even
 * when the first already meets a car.
 */
#include "game/service/CarRays.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastFilter.h"
#include "game/service/CarCustomerController.h"

namespace pizzeria {

bool CarRays::CarAhead(const engine::GameObject& vehicle, float length, engine::RaycastHit& forward,
                       engine::RaycastHit& left, engine::RaycastHit& right) {
  // Cleared first, so that hits from an earlier call do not survive when there is no physics
  // world.
  forward = left = right = engine::RaycastHit{};
  auto* physics = vehicle.engine().FindSystem<engine::PhysicsWorld>();
  if (!physics) return false;
  const glm::vec3 origin = vehicle.transform().position();
  const glm::vec3 ahead = vehicle.transform().forward();
  const glm::vec3 side = vehicle.transform().right();
  // Trigger zones on the way do not hide the car ahead.
  engine::RaycastFilter solidOnly;
  solidOnly.hitTriggers = false;
  physics->Raycast(origin, ahead, forward, length, solidOnly);
  // With forward (0,0,1) and right (1,0,0) this points along (-1,0,1), 45 degrees to the left.
  physics->Raycast(origin, ahead - side, left, length, solidOnly);
  physics->Raycast(origin, ahead + side, right, length, solidOnly);
  for (const engine::RaycastHit* hit : {&forward, &left, &right}) {
    if (*hit && hit->tag == CarCustomerController::kCarTag && hit->gameObject() != &vehicle) return true;
  }
  return false;
}

}  // namespace pizzeria
