#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// How labels of one style ("Type1" to "Type11") of one font are drawn, as the
// font's material resource says ("Localization/Fonts/<font>/Materials/<style>"):
// the letters' colour and weight, an outline and a drop shadow. The outline
// width and the shadow offset are canvas units at the style's size; a label of
// another size scales them with its own size. The label's colour tints it all.
struct TextStyle {
  struct Outline {
    Color color{0, 0, 0, 0};
    float width = 0;
    static void RegisterFields(FieldTable<Outline>& t) {
      t.Field("color", &Outline::color).Field("width", &Outline::width);
    }
  };
  struct Shadow {
    Color color{0, 0, 0, 0};
    glm::vec2 offset{0, 0};  // x right, y down
    static void RegisterFields(FieldTable<Shadow>& t) {
      t.Field("color", &Shadow::color).Field("offset", &Shadow::offset);
    }
  };

  float size = 36;
  int weight = 400;
  Color color{1, 1, 1, 1};
  Outline outline;
  Shadow shadow;

  // Weights from semi-bold up take the font's bold face.
  bool bold() const { return weight >= 600; }

  static void RegisterFields(FieldTable<TextStyle>& t) {
    t.Field("size", &TextStyle::size)
        .Field("weight", &TextStyle::weight)
        .Field("color", &TextStyle::color)
        .Field("outline", &TextStyle::outline)
        .Field("shadow", &TextStyle::shadow);
  }
};

}  // namespace engine
