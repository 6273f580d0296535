#pragma once

#include <string>

namespace pizzeria {

// Why an advertisement could not be loaded or shown.
struct AdError {
  int code = 0;
  std::string message;
};

}  // namespace pizzeria
