#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pizzeria {

// The save file's date-time text: ISO 8601 local time with its UTC offset and
// seven decimals of seconds ("2024-05-01T14:03:07.1234567+02:00").
class IsoDateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static std::string Format(TimePoint time);
  // Accepts any number of decimals (or none) and an offset of "Z", "+hh:mm",
  // "+hhmm" or none (then the text is local time). Nothing when the text is not
  // such a date-time.
  static std::optional<TimePoint> Parse(std::string_view text);
  // The current local time for a file name ("20240501-140307"): damaged files are
  // set aside under it.
  static std::string NowForFileName();
};

}  // namespace pizzeria
