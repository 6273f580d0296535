#pragma once

namespace pizzeria {

// Where one advertisement slot stands.
enum class AdStatus : int { Unloaded = 0, Loading = 1, Loaded = 2, Showing = 3 };

}  // namespace pizzeria
