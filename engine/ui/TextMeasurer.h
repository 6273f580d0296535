#pragma once

#include <string>
#include <string_view>

namespace engine {

// How wide a line of text is and how far apart lines are, in canvas units. The
// front end answers with the real font's metrics; headless runs use
// FallbackTextMeasurer.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The advance of one line (no line breaks in it), in logical order.
  virtual float Width(std::string_view line, const std::string& font, float fontSize) const = 0;
  virtual float LineHeight(const std::string& font, float fontSize) const = 0;
};

}  // namespace engine
