/*
 * Opens and closes the entrance by blending the local scale of two leaves between their open and
 * close scales. The base class sets _isOpening and starts the coroutines; each loop runs until
 * both leaves arrive or the flag turns against it. DeActiveAnimator switches off the animator on
 * this object.
 */
#include "game/props/MainDoorController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/Animator.h"

namespace pizzeria {

namespace {
constexpr float kSameScale = 0.00001f;

bool ScaleReached(const engine::GameObject* leaf, const glm::vec3& target) {
  // An unset leaf counts as arrived, so it cannot keep a move loop running. The tolerance absorbs
  // float rounding in the blend.
  return !leaf || glm::length(leaf->transform().localScale() - target) < kSameScale;
}

void ScaleTowards(engine::GameObject* leaf, const glm::vec3& target, float fraction) {
  if (!leaf) return;
  engine::Transform& transform = leaf->transform();
  // The clamp stops an overshoot, since MoveFraction grows past 1 on a late frame. From scale 1 to
  // 0.1, a fraction of 0.1 gives 0.91.
  transform.SetLocalScale(glm::mix(transform.localScale(), target, std::clamp(fraction, 0.0f, 1.0f)));
}
}  // namespace

void MainDoorController::Awake() { DoorType = pizzeria::DoorType::SlidingDoor; }

void MainDoorController::DeActiveAnimator() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

bool MainDoorController::LeavesAt(const glm::vec3& rightTarget, const glm::vec3& leftTarget) const {
  return ScaleReached(doorR.get(), rightTarget) && ScaleReached(doorL.get(), leftTarget);
}

bool MainDoorController::IsOpen() const { return LeavesAt(doorROpenScale, doorLOpenScale); }

bool MainDoorController::IsClose() const { return LeavesAt(doorRCloseScale, doorLCloseScale); }

void MainDoorController::ScaleLeaves(const glm::vec3& rightTarget, const glm::vec3& leftTarget) {
  ScaleTowards(doorR.get(), rightTarget, MoveFraction());
  ScaleTowards(doorL.get(), leftTarget, MoveFraction());
}

engine::Routine MainDoorController::OpenDoor() {
  // Plays once per opening, because the base class turns away sliding doors that are already
  // opening or open.
  if (engine::AudioSource* source = _audioSource.get()) source->Play();
  BeginMove();
  while (!IsOpen() && _isOpening) {
    // The clock advances first: right after BeginMove the fraction would be 0 and the leaves would
    // not move.
    AdvanceMove();
    ScaleLeaves(doorROpenScale, doorLOpenScale);
    co_await engine::NextFrame();
  }
}

engine::Routine MainDoorController::CloseDoor() {
  if (_currentPeople > 0) co_return;
  BeginMove();
  while (!IsClose() && !_isOpening) {
    AdvanceMove();
    ScaleLeaves(doorRCloseScale, doorLCloseScale);
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_COMPONENT(MainDoorController)

}  // namespace pizzeria
// The end of the build-up animation hands the leaves over to the code.
ENGINE_REGISTER_EVENT(pizzeria::MainDoorController, DeActiveAnimator)
