// Any bytes as an input script: refused with a message, or events in time order.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLog.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SilenceLog();
  std::string error;
  const auto script =
      engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
  if (!script) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  double last = 0;
  for (const auto& entry : script->entries()) {
    if (entry.time < last) __builtin_trap();
    last = entry.time;
  }
  return 0;
}
