/*
 * Breaks the label's text into lines and sizes it, both with the text measurer held by the
 * interface system, so the results follow that measurer. Nothing is stored; each call lays the
 * text out again.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<std::string> Text::Lines() const {
  TextLayout::Settings settings{richText_, enableWordWrapping_, 0, font_, fontSize_};
  // This width is in canvas units, before the element's own scale is applied.
  if (auto* rect = rectTransform()) settings.maxWidth = rect->rect().width;
  return TextLayout::BreakLines(text_, settings, engine().System<UiSystem>().textMeasurer());
}

glm::vec2 Text::preferredSize() const {
  const TextMeasurer& measurer = engine().System<UiSystem>().textMeasurer();
  const auto lines = TextLayout::BreakLines(text_, {richText_, false, 0, font_, fontSize_}, measurer);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, measurer.Width(line, font_, fontSize_));
  return {width, measurer.LineHeight(font_, fontSize_) * static_cast<float>(lines.size())};
}

void Text::RegisterFields(FieldTable<Text>& t) {
  t.Inherit<Graphic>();
  t.Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("material", &Text::material_)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("isRightToLeftText", &Text::isRightToLeftText_)
      .Field("richText", &Text::richText_)
      .Field("enableWordWrapping", &Text::enableWordWrapping_);
}

ENGINE_REGISTER_COMPONENT(Text)

}  // namespace engine
