#pragma once

namespace engine {

// The axis of the object along which a capsule lies.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

}  // namespace engine
