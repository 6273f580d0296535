// Any bytes as a save file: the codec either refuses them with its format error or
// reads a value that writes back to a text it reads again alike.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzLog.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SaveFileFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto read = pizzeria::SaveFileCodec::FromText(text);
    const auto written = pizzeria::SaveFileCodec::ToText(read);
    if (pizzeria::SaveFileCodec::ToText(pizzeria::SaveFileCodec::FromText(written)) != written) std::abort();
  } catch (const pizzeria::SaveFileFormatError&) {
  }
  return 0;
}
