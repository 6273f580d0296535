#pragma once

namespace pizzeria {

// The answer of a reflective field access: whether it worked, and the value.
template <class T>
struct ResponseData {
  bool success = false;
  T response{};
};

}  // namespace pizzeria
