#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/TextAlignment.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace pizzeria {

// Small pieces of interface built from code (toasts, the achievements screen, the
// rating prompt), drawn in the look of the HUD's template and in the current
// language's font.
class CodeBuiltUi {
 public:
  // A rectangle under `parent` anchored at `anchor` (both corners), `size` pixels.
  static engine::GameObject& Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size);
  // A box that covers its parent.
  static engine::GameObject& Cover(engine::GameObject& parent, const std::string& name);
  static void Picture(engine::GameObject& object, const std::string& sprite, engine::Color color);
  // A label that takes the current language's font and reading direction.
  static engine::Text& Label(engine::GameObject& object, const std::string& text, float fontSize,
                             engine::TextAlignment alignment, engine::Color color, const std::string& style = "Type5");
  // A picture button that calls `onClick`.
  static void Clickable(engine::GameObject& object, std::function<void()> onClick);
  // The language package's text for `key`; the key itself when it has none.
  static std::string Localized(const std::string& key);
};

}  // namespace pizzeria
