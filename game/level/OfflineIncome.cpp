#include "game/level/OfflineIncome.h"

#include <charconv>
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

int OfflineIncome::ShopNumber(std::string_view levelKey) {
  constexpr std::string_view prefix = "level-";
  if (levelKey.starts_with(prefix)) levelKey.remove_prefix(prefix.size());
  int number = 0;
  std::from_chars(levelKey.data(), levelKey.data() + levelKey.size(), number);
  return number;
}

}  // namespace pizzeria
