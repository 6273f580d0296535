#pragma once

#include <charconv>
#include <string_view>

namespace pizzeria {

// The number of a shop's level key: "level-3" gives 3; 0 for a key of another form.
inline int ShopNumber(std::string_view levelKey) {
  constexpr std::string_view prefix = "level-";
  if (levelKey.starts_with(prefix)) levelKey.remove_prefix(prefix.size());
  int number = 0;
  std::from_chars(levelKey.data(), levelKey.data() + levelKey.size(), number);
  return number;
}

}  // namespace pizzeria
