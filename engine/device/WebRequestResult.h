#pragma once

#include <string>

namespace engine {

// How a web request ended. success means an answer with an HTTP status below
// 400 arrived before the timeout; anything else (no network, refused, timed out,
// an error status) is a failure with a short reason.
struct WebRequestResult {
  bool success = false;
  long status = 0;  // the HTTP status, 0 when no answer came
  std::string error;
  std::string body;
};

}  // namespace engine
