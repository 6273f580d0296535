#pragma once

#include <cstdint>
#include <string>

namespace pizzeria {

// Revenue the network reports for one shown advertisement.
struct AdPaidValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

}  // namespace pizzeria
