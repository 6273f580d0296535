// Any bytes as a save file: the codec either refuses them with its format error or
// reads a value that writes back to a text it reads again alike. Read as the boot
// reads it (bad values taking their defaults), a file the strict read takes gives the
// same value and no bad value, and what is written back reads strictly.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzLog.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SaveFileFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using pizzeria::SaveFileCodec;
  SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool strict = false;
  pizzeria::GameData strictRead;
  try {
    strictRead = SaveFileCodec::FromText(text);
    strict = true;
    const auto written = SaveFileCodec::ToText(strictRead);
    if (SaveFileCodec::ToText(SaveFileCodec::FromText(written)) != written) std::abort();
  } catch (const pizzeria::SaveFileFormatError&) {
  }
  try {
    std::vector<pizzeria::SaveFileFormatError> bad;
    const auto mended = SaveFileCodec::FromText(text, &bad);
    if (strict && (!bad.empty() || !(mended == strictRead))) std::abort();
    if (!strict && bad.empty()) std::abort();
    const auto written = SaveFileCodec::ToText(mended);
    if (SaveFileCodec::ToText(SaveFileCodec::FromText(written)) != written) std::abort();
  } catch (const pizzeria::SaveFileFormatError&) {
    if (strict) std::abort();
  }
  return 0;
}
