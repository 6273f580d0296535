// Any bytes as a scene file and as a template file, read with every component the
// game registers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzLog.h"
#include "engine/scene/SceneDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::SceneLinks links;
  for (const auto kind : {engine::SceneFileKind::Scene, engine::SceneFileKind::Template}) {
    std::vector<engine::SceneError> errors;
    const auto document = engine::SceneDocument::FromText(text, "fuzz.json", kind, links, errors);
    if (!document == errors.empty()) __builtin_trap();  // refused exactly when it says why
  }
  return 0;
}
