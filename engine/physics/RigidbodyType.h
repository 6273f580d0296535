#pragma once

namespace engine {

// How a Rigidbody moves: `Dynamic` bodies are moved by their velocity and
// pushed out of solid colliders; `Kinematic` bodies follow their transform and
// push dynamic ones; `Static` bodies never move by themselves.
enum class RigidbodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

}  // namespace engine
