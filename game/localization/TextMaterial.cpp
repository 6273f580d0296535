/*
 * Reads a text style through the record reader and then checks its ranges, gathering every value
 * that is out of range into one error text, so that a style is returned only when both its form
 * and its values hold.
 */
#include "game/localization/TextMaterial.h"

#include <vector>

#include "engine/scene/RecordReader.h"

namespace pizzeria {

std::optional<TextMaterial> TextMaterial::Parse(std::string_view text, const std::string& name,
                                                const std::string& source, std::string& error) {
  auto style = engine::RecordReader::ReadText<engine::TextStyle>(text, source, error);
  if (!style) return std::nullopt;

  std::vector<std::string> problems;
  // The negated comparison also rejects a NaN, which "size <= 0" would let through.
  if (!(style->size > 0)) problems.push_back(source + ": /size: a text size must be positive");
  // Both ends are allowed: 100 and 900 pass, 99 and 901 do not.
  if (style->weight < 100 || style->weight > 900) {
    problems.push_back(source + ": /weight: expected a weight from 100 to 900, found " + std::to_string(style->weight));
  }
  if (style->outline.width < 0) problems.push_back(source + ": /outline/width: an outline width cannot be negative");
  if (!problems.empty()) {
    error.clear();
    for (const auto& problem : problems) error += (error.empty() ? "" : "\n") + problem;
    return std::nullopt;
  }
  return TextMaterial{name, std::move(*style)};
}

}  // namespace pizzeria
