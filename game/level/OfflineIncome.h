#pragma once

#include <chrono>
#include <optional>

namespace pizzeria {

// The coins a shop earns while the game is closed: five coins per ten minutes
// away, times 3 to the power of (shop number - 1), for absences of an hour or more.
// From three whole days on the absence counts as a flat 288 units (one day's worth
// of ten-minute units); just under three days counts every unit, so it pays more.
class OfflineIncome {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int kMinimumMinutes = 60;
  static constexpr int kMinutesPerUnit = 10;
  static constexpr int kCoinsPerUnit = 5;
  static constexpr int kCappedUnits = 288;
  static constexpr int kCappedDays = 3;

  // The offer for a shop last saved at pLastUpdate (none: never, so nothing is
  // owed), or nothing when the absence is shorter than an hour or the clock was set
  // back past the save.
  static std::optional<double> Reward(int shopNumber, std::optional<TimePoint> pLastUpdate, TimePoint now);
};

}  // namespace pizzeria
