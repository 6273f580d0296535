#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A text label. The font is named by its folder among the game's fonts
// ("BowlByOne", "NotoSansArabic"); the material by its style name ("Type1" to
// "Type11"), which the renderer maps to outline and shadow looks. With rich text
// on, "<br>" breaks the line; other tags are shown as written. Right-to-left
// labels are laid out from the right and their runs reordered for display.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  const std::string& material() const { return material_; }
  void SetMaterial(std::string material) { material_ = std::move(material); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool isRightToLeftText() const { return isRightToLeftText_; }
  void SetIsRightToLeftText(bool rightToLeft) { isRightToLeftText_ = rightToLeft; }
  bool richText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  bool enableWordWrapping() const { return enableWordWrapping_; }
  void SetEnableWordWrapping(bool wrap) { enableWordWrapping_ = wrap; }

  // The lines as drawn: broken at line breaks and, with wrapping, at the
  // rectangle's width, measured by the interface's text measurer.
  std::vector<std::string> Lines() const;
  // The size the text needs without wrapping, in canvas units.
  glm::vec2 preferredSize() const;

  static void RegisterFields(FieldTable<Text>& t);

 private:
  std::string text_;
  std::string font_;
  std::string material_ = "Type1";
  float fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool isRightToLeftText_ = false;
  bool richText_ = true;
  bool enableWordWrapping_ = true;
};

}  // namespace engine
