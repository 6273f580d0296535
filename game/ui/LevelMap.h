#pragma once

#include <string>

#include "game/persistence/LevelModel.h"

namespace pizzeria {

class UIManager;

// The level map: one item per shop showing where the player is, which shops are
// open and the next one to unlock; an open shop's item opens its information modal
// (logo, name on one word per line, progress pips, the enter button). A shop whose
// scene does not ship yet is shown as coming: its item and modal show the coming
// shop's logo and its modal offers no enter button.
class LevelMap {
 public:
  // Opens the map, rebuilt from the save file, or closes it when it is shown.
  static void ScreenHandler(UIManager& ui);
  static void InfoModalHandler(UIManager& ui, const std::string& name, const std::string& logo, const LevelModel& shop);
  // Every space of a shop's name becomes a line break.
  static std::string TitleLines(const std::string& shopName);
};

}  // namespace pizzeria
