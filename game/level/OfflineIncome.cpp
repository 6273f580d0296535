#include "game/level/OfflineIncome.h"

#include <cmath>

namespace pizzeria {

std::optional<double> OfflineIncome::Reward(int shopNumber, std::optional<TimePoint> pLastUpdate, TimePoint now) {
  const TimePoint last = pLastUpdate.value_or(now);
  const auto span = now - last;
  // Whole minutes, rounded down; a clock set back gives a negative span.
  const auto minutes = std::chrono::floor<std::chrono::minutes>(span).count();
  if (minutes < kMinimumMinutes) return std::nullopt;
  const double factor = std::pow(3.0, shopNumber - 1);
  const auto days = std::chrono::floor<std::chrono::days>(span).count();
  const long long units = days >= kCappedDays ? kCappedUnits : minutes / kMinutesPerUnit;
  return factor * static_cast<double>(units) * kCoinsPerUnit;
}

}  // namespace pizzeria
