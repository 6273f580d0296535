#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/localization/TextFont.h"
#include "game/localization/TextMaterial.h"

namespace pizzeria {

// The font chosen for the language and, once loaded, the font and its styles.
class FontDataModel {
 public:
  FontDataModel(std::string fontName, bool isRightToLeft)
      : currentFont_(std::move(fontName)), isRightToLeft_(isRightToLeft) {}

  // The font's folder under "Localization/Fonts/".
  const std::string& CurrentFont() const { return currentFont_; }
  bool IsRightToLeft() const { return isRightToLeft_; }

  // None until the font has loaded, and none for good when its resource is missing.
  std::optional<TextFont> FontAsset;
  // The loaded styles by name ("Type1" to "Type11").
  std::map<std::string, TextMaterial> FontMaterials;

 private:
  std::string currentFont_;
  bool isRightToLeft_;
};

}  // namespace pizzeria
