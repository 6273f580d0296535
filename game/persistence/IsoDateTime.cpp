#include "game/persistence/IsoDateTime.h"

#include <date/date.h>

#include <ctime>
#include <regex>
#include <sstream>

namespace pizzeria {
namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;
// The save file's seven decimals of a second.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The local offset from UTC at a moment, as the system's time zone rules give it.
seconds LocalOffsetAt(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return seconds(local.tm_gmtoff);
}

// The moment a local wall-clock time names, by the system's time zone rules.
std::chrono::sys_seconds FromLocal(date::local_seconds wall) {
  const date::year_month_day day{date::floor<date::days>(wall)};
  const date::hh_mm_ss<seconds> clock{wall - date::floor<date::days>(wall)};
  std::tm local{};
  local.tm_year = static_cast<int>(day.year()) - 1900;
  local.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
  local.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
  local.tm_hour = static_cast<int>(clock.hours().count());
  local.tm_min = static_cast<int>(clock.minutes().count());
  local.tm_sec = static_cast<int>(clock.seconds().count());
  local.tm_isdst = -1;
  return std::chrono::sys_seconds(seconds(std::mktime(&local)));
}

}  // namespace

std::string IsoDateTime::Format(TimePoint time) {
  const auto ticks = date::floor<Ticks>(time);
  const seconds offset = LocalOffsetAt(std::chrono::system_clock::to_time_t(time));
  const date::local_time<Ticks> wall{ticks.time_since_epoch() + offset};
  std::ostringstream out;
  date::to_stream(out, "%FT%T%Ez", wall, nullptr, &offset);
  return out.str();
}

std::optional<IsoDateTime::TimePoint> IsoDateTime::Parse(std::string_view text) {
  // The shape first (the date library takes fewer digits than ISO 8601 asks for).
  static const std::regex shape(R"((\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.(\d+))?(Z|([+-])(\d{2}):?(\d{2}))?)");
  std::cmatch parts;
  if (!std::regex_match(text.data(), text.data() + text.size(), parts, shape)) return std::nullopt;

  date::local_seconds wall;
  std::istringstream fields(parts[1].str());
  // GCC 12 at -O2 thinks a seconds field inside the date library may be read unset.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  fields >> date::parse("%FT%T", wall);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  if (fields.fail()) return std::nullopt;  // no such day or time of day

  nanoseconds fraction{0};
  if (parts[2].matched) {
    std::string digits = parts[2].str().substr(0, 9);
    digits.resize(9, '0');
    fraction = nanoseconds(std::stoll(digits));
  }

  std::chrono::sys_seconds whole;
  if (!parts[3].matched) {
    whole = FromLocal(wall);  // no offset: local time
  } else if (parts[3].str() == "Z") {
    whole = std::chrono::sys_seconds(wall.time_since_epoch());
  } else {
    const int hours = std::stoi(parts[5].str());
    const int minutes = std::stoi(parts[6].str());
    if (hours > 23 || minutes > 59) return std::nullopt;
    const seconds offset = (parts[4].str() == "-" ? -1 : 1) * seconds(hours * 3600 + minutes * 60);
    whole = std::chrono::sys_seconds(wall.time_since_epoch() - offset);
  }
  // A date far off is a clock set wrong, not damage: it is held within 1900 to
  // 2200, where its distance to now still fits the nanosecond clock (292 years).
  const std::chrono::sys_seconds earliest = date::sys_days(date::year(1900) / 1 / 1);
  const std::chrono::sys_seconds latest = date::sys_days(date::year(2200) / 1 / 1);
  if (whole < earliest) return std::chrono::time_point_cast<std::chrono::system_clock::duration>(earliest);
  if (whole > latest) return std::chrono::time_point_cast<std::chrono::system_clock::duration>(latest);
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(whole) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(fraction);
}

std::string IsoDateTime::NowForFileName() {
  const auto now = std::chrono::system_clock::now();
  const seconds offset = LocalOffsetAt(std::chrono::system_clock::to_time_t(now));
  return date::format("%Y%m%d-%H%M%S", date::local_seconds(date::floor<seconds>(now).time_since_epoch() + offset));
}

}  // namespace pizzeria
