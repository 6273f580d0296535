// Clips fade screen labels by their colour's alpha alone, "Text.alpha", one number,
// so that a label keeps the colour the game gave it (the floating coin amounts are
// green or white) while it fades.
#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/ui/Text.h"

namespace {

[[maybe_unused]] const bool registeredTextAlpha =
    engine::AnimatedPropertyRegistry::Instance().RegisterComponentProperty<engine::Text>(
        "Text.alpha", 1, [](const engine::Text& text, float* v) { v[0] = text.color().a; },
        [](engine::Text& text, const float* v) {
          engine::Color color = text.color();
          color.a = v[0];
          text.SetColor(color);
        });

}  // namespace
