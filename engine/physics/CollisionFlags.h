#pragma once

namespace engine {

// What a character's move ran into. Only the sides are collided with: heights
// stay with the transforms.
enum class CollisionFlags { None = 0, Sides = 1 };

}  // namespace engine
