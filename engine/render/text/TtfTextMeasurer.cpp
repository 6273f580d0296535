#include "engine/render/text/TtfTextMeasurer.h"

#include <cmath>

namespace engine {
namespace {

int PixelSize(float fontSize) {
  if (!(fontSize > 0) || !std::isfinite(fontSize)) return 0;
  return static_cast<int>(std::lround(std::fmax(fontSize, 1.0f)));
}

}  // namespace

float TtfTextMeasurer::Width(std::string_view line, const std::string& font, float fontSize) const {
  const int size = PixelSize(fontSize);
  if (size <= 0 || line.empty()) return 0;
  std::string key = font;
  key.push_back('\0');
  key += std::to_string(size);
  key.push_back('\0');
  key.append(line);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second * fontSize / static_cast<float>(size);
  // Only the advance matters here: the paragraph's direction does not change it.
  // Lines are measured in the bold face, the wider of the two, because the label's
  // style (which decides the weight) is not known here: a line may wrap a little
  // early but never runs out of its rectangle.
  const float width = static_cast<float>(shaper_.Shape(line, font, size, false, true).width);
  if (widths_.size() >= kRememberedWidths) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width * fontSize / static_cast<float>(size);
}

float TtfTextMeasurer::LineHeight(const std::string& font, float fontSize) const {
  const int size = PixelSize(fontSize);
  if (size <= 0) return 0;
  return static_cast<float>(shaper_.LineSkip(font, size)) * fontSize / static_cast<float>(size);
}

}  // namespace engine
