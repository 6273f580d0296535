// Clips slide screen elements by their rectangle's anchored position (canvas units):
// "RectTransform.anchoredPosition", two numbers.
#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/ui/RectTransform.h"

namespace {

[[maybe_unused]] const bool registeredAnchoredPosition =
    engine::AnimatedPropertyRegistry::Instance().RegisterComponentProperty<engine::RectTransform>(
        "RectTransform.anchoredPosition", 2,
        [](const engine::RectTransform& rect, float* v) {
          v[0] = rect.anchoredPosition().x;
          v[1] = rect.anchoredPosition().y;
        },
        [](engine::RectTransform& rect, const float* v) {
          rect.SetAnchoredPosition({v[0], v[1]});
        });

}  // namespace
