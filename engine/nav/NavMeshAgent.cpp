/*
 * Connects an agent component to the NavigationWorld system, which handles its registration and
 * its movement commands. The path state is only read here; NavigationWorld, as a friend, has
 * access to change it.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

void NavMeshAgent::RegisterFields(FieldTable<NavMeshAgent>& t) {
  t.Field("agentTypeID", &NavMeshAgent::agentTypeID).Field("baseOffset", &NavMeshAgent::baseOffset);
  t.Field("speed", &NavMeshAgent::speed).Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("acceleration", &NavMeshAgent::acceleration).Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("autoBraking", &NavMeshAgent::autoBraking).Field("radius", &NavMeshAgent::radius);
  t.Field("height", &NavMeshAgent::height).Field("areaMask", &NavMeshAgent::areaMask);
  t.Field("updatePosition", &NavMeshAgent::updatePosition).Field("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshAgent::OnEnable() { engine().System<NavigationWorld>().Register(*this); }

// Uses FindSystem and accepts null, so an agent can be disabled when there is no navigation world.
void NavMeshAgent::OnDisable() {
  if (NavigationWorld* world = engine().FindSystem<NavigationWorld>()) world->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  return engine().System<NavigationWorld>().RequestDestination(*this, target);
}

// Also true while the crowd replans by itself, so this and hasPath can both hold for an agent that
// is Following.
bool NavMeshAgent::pathPending() const { return hasRequest_ || motion_ == Motion::Requested || replanning_; }

// Arrived counts as having no path, just like Idle, Requested and Failed.
bool NavMeshAgent::hasPath() const { return motion_ == Motion::Following || motion_ == Motion::Approaching; }

bool NavMeshAgent::Warp(const glm::vec3& position) { return engine().System<NavigationWorld>().Warp(*this, position); }

void NavMeshAgent::ResetPath() { engine().System<NavigationWorld>().ResetPath(*this); }

ENGINE_REGISTER_COMPONENT(NavMeshAgent)

}  // namespace engine
