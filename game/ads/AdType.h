#pragma once

namespace pizzeria {

// The kind of an advertisement placement; only rewarded ones are loaded and shown.
enum class AdType : int { Rewarded = 0 };

}  // namespace pizzeria
