#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine {

// Font-free metrics for headless runs: every character is 0.55 of the font size
// wide, East Asian wide characters a whole font size; lines are 1.2 font sizes
// apart. Close enough to real fonts for layouts to wrap in plausible places.
class FallbackTextMeasurer : public TextMeasurer {
 public:
  float Width(std::string_view line, const std::string& font, float fontSize) const override;
  float LineHeight(const std::string& font, float fontSize) const override;
};

}  // namespace engine
