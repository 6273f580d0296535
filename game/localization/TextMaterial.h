#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/text/TextStyle.h"

namespace pizzeria {

// A loaded text style ("Type1" to "Type11") of one font: how the front end draws
// the labels of that style (size, weight, colour, outline, shadow).
class TextMaterial {
 public:
  std::string name;  // the style's name, "Type4"
  engine::TextStyle style;

  // Members left out keep the style's defaults. The size must be positive, the
  // outline width not negative, the weight from 100 to 900.
  static std::optional<TextMaterial> Parse(std::string_view text, const std::string& name, const std::string& source,
                                           std::string& error);
};

}  // namespace pizzeria
