#pragma once

#include <string>

#include "game/ads/AdType.h"

namespace pizzeria {

// The rewarded advertisement placement a bonus pickup asks for.
struct BonusAdModel {
  std::string adName;
  AdType adType = AdType::Rewarded;
};

}  // namespace pizzeria
