// Any bytes as the physics and the navigation settings, and as a text style record.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLog.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/storage/JsonText.h"
#include "game/localization/TextMaterial.h"

// Feeds the same bytes to three readers; a run fails only by crashing, since the results and
// messages are not checked. The two settings readers run only when the bytes parse as JSON, while
// the text style reader gets the raw text every time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::JsonTextError fault;
  if (const auto json = engine::ParseJsonText<nlohmann::ordered_json>(text, fault)) {
    std::string error;
    engine::PhysicsSettings physics;
    physics.LoadJson(*json, "physics.json", &error);
    engine::NavigationSettings navigation;
    navigation.LoadJson(*json, "navigation.json", &error);
  }
  std::string error;
  pizzeria::TextMaterial::Parse(text, "fuzz", "fuzz.json", error);
  return 0;
}
