#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/text/LineShaper.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class FontLibrary;

// The interface's text metrics from the real fonts, shaped exactly as the
// renderer draws them (direction runs, scripts, fallback fonts). Widths are
// remembered, so that a label laid out every frame measures its lines once.
class TtfTextMeasurer : public TextMeasurer {
 public:
  // Shares the renderer's fonts; the measurer may outlive the renderer.
  explicit TtfTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)), shaper_(*fonts_) {}

  float Width(std::string_view line, const std::string& font, float fontSize) const override;
  float LineHeight(const std::string& font, float fontSize) const override;

  static constexpr size_t kRememberedWidths = 16384;

 private:
  std::shared_ptr<FontLibrary> fonts_;
  mutable LineShaper shaper_;
  mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
