/*
 * Estimates text size from code points and font size alone; the font name plays no part.
 */
#include "engine/ui/FallbackTextMeasurer.h"

#include "engine/core/Utf8.h"

namespace engine {

namespace {
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}
}  // namespace

float FallbackTextMeasurer::Width(std::string_view line, const std::string&, float fontSize) const {
  float width = 0;
  // Counts decoded code points, not bytes: at size 20 a Latin letter adds 11 and a Hangul syllable
  // 20.
  for (char32_t c : Utf8::Decode(line)) width += (IsWide(c) ? 1.0f : 0.55f) * fontSize;
  return width;
}

float FallbackTextMeasurer::LineHeight(const std::string&, float fontSize) const { return 1.2f * fontSize; }

}  // namespace engine
