#include "game/persistence/IsoDateTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace pizzeria {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
  if (pos + static_cast<std::size_t>(count) > text.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + static_cast<std::size_t>(i)];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(count);
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string IsoDateTime::Format(TimePoint time) {
  const auto whole = std::chrono::floor<seconds>(time);
  const auto ticks = std::chrono::duration_cast<nanoseconds>(time - whole).count() / 100;
  const std::time_t t = static_cast<std::time_t>(whole.time_since_epoch().count());
  std::tm local{};
  localtime_r(&t, &local);
  const long offset = local.tm_gmtoff;
  const long offsetMinutes = (offset < 0 ? -offset : offset) / 60;
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<long long>(ticks), offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return buffer;
}

std::optional<IsoDateTime::TimePoint> IsoDateTime::Parse(std::string_view text) {
  std::size_t pos = 0;
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;

  long long fractionNanos = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    long long scale = 100'000'000;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      if (digits < 9) fractionNanos += (text[pos] - '0') * scale;
      scale /= 10;
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
  }

  std::optional<long> offsetSeconds;
  if (pos < text.size()) {
    if (text[pos] == 'Z') {
      ++pos;
      offsetSeconds = 0;
    } else if (text[pos] == '+' || text[pos] == '-') {
      const bool negative = text[pos] == '-';
      ++pos;
      int offsetHours, offsetMinutes;
      if (!ReadDigits(text, pos, 2, offsetHours)) return std::nullopt;
      if (pos < text.size() && text[pos] == ':') ++pos;
      if (!ReadDigits(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
      offsetSeconds = (negative ? -1L : 1L) * (offsetHours * 3600L + offsetMinutes * 60L);
    }
  }
  if (pos != text.size()) return std::nullopt;

  std::chrono::sys_seconds whole;
  if (offsetSeconds) {
    whole = std::chrono::sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - seconds(*offsetSeconds);
  } else {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    whole = std::chrono::sys_seconds(seconds(t));
  }
  // A date far off is a clock set wrong, not damage: it is held within 1900 to
  // 2200, where its distance to now still fits the nanosecond clock (292 years).
  const std::chrono::sys_seconds earliest = std::chrono::sys_days(std::chrono::year(1900) / 1 / 1);
  const std::chrono::sys_seconds latest = std::chrono::sys_days(std::chrono::year(2200) / 1 / 1);
  if (whole < earliest) return std::chrono::time_point_cast<std::chrono::system_clock::duration>(earliest);
  if (whole > latest) return std::chrono::time_point_cast<std::chrono::system_clock::duration>(latest);
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(whole) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(nanoseconds(fractionNanos));
}

std::string IsoDateTime::NowForFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace pizzeria
