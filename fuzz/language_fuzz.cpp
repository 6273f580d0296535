// Any bytes as a language package.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLog.h"
#include "game/localization/LanguageModel.h"

// Parses the bytes once as a language package and traps when the parser refuses them without
// leaving a message in `error`.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SilenceLog();
  std::string error;
  const auto model =
      pizzeria::LanguageModel::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
  if (!model && error.empty()) __builtin_trap();
  return 0;
}
