/*
 * Lowers the rendering resolution once, on waking, when the screen is denser than targetDpi.
 * Screens at or below it return before the division, so a density of 0 is harmless.
 */
#include "game/boot/QualityManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsSystem.h"

namespace pizzeria {

void QualityManager::Awake() {
  engine::DeviceFacts& device = engine().System<engine::DeviceFactsSystem>().facts();
  const float density = device.dpi();
  if (density <= targetDpi) return;
  // At 600 dpi the scale is 300 / 600 = 0.5, so 1440 x 2960 becomes 720 x 1480; fractions are cut
  // off.
  const float scale = targetDpi / density;
  const glm::ivec2 size = device.screenSize();
  const int width = static_cast<int>(static_cast<float>(size.x) * scale);
  const int height = static_cast<int>(static_cast<float>(size.y) * scale);
  device.SetResolution(width, height, device.fullScreen());
  engine::Log::Message("screen of " + std::to_string(static_cast<int>(density)) + " dpi drawn at " +
                       std::to_string(width) + " x " + std::to_string(height));
}

ENGINE_REGISTER_COMPONENT(QualityManager)

}  // namespace pizzeria
