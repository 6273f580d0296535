#pragma once

#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/persistence/LevelModel.h"

namespace pizzeria {

class UIManager;

// The HUD's progress slider: it slides in, counts up to the shop's share of bought
// pads in one second (the count is what unlocks the next shop at 80 %), holds for
// 15 seconds and slides out. Runs as a routine of the interface.
class LevelProgressSlider {
 public:
  static constexpr double kSlideSeconds = 1.5;
  static constexpr double kCountSeconds = 1.0;
  static constexpr double kHoldSeconds = 15.0;

  // One run of the slider; with the shops just saved, or none to read the save file.
  static engine::Routine Run(UIManager& ui, std::optional<LevelDictionary> levelData);
  // The logos of the current shop and the shop it unlocks; the last shop shows the
  // coming shop's logo as its next one.
  static void LogoHandler(UIManager& ui);
  // "82%", or the localized "COMPLETED" for a finished shop.
  static std::string ProgressText(int percent);
};

}  // namespace pizzeria
