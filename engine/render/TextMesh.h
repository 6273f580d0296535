#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/TextMeshAlignment.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// Text standing in the world (a pad's price): drawn in the object's local x-y plane,
// read from -z like a quad, `size` world units from one line to the next. An empty
// font name means the renderer's default font.
class TextMesh : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  TextMeshAlignment alignment() const { return alignment_; }
  void SetAlignment(TextMeshAlignment alignment) { alignment_ = alignment; }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<TextMesh>& t);

 private:
  std::string text_;
  float size_ = 1;
  Color color_{1, 1, 1, 1};
  TextMeshAlignment alignment_ = TextMeshAlignment::Center;
  std::string font_;
};

}  // namespace engine
