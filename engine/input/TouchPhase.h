#pragma once

namespace engine {

// Where a finger is in its life: it came down this frame (Began), moved or held
// still since the last frame, lifted this frame (Ended), or the system took it
// away (Canceled). Ended and cancelled touches are reported for one frame.
enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

}  // namespace engine
