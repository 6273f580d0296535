/*
 * Keeps each enabled text in RenderWorld's list, where a renderer finds it, and opens its values
 * to scene fields and its colour to animation. OnEnable and OnDisable have to stay paired, since
 * the list holds plain pointers.
 */
#include "engine/render/TextMesh.h"

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void TextMesh::OnEnable() { engine().System<RenderWorld>().Add(*this); }
void TextMesh::OnDisable() { engine().System<RenderWorld>().Remove(*this); }

void TextMesh::RegisterFields(FieldTable<TextMesh>& t) {
  t.Field("text", &TextMesh::text_);
  t.Field("size", &TextMesh::size_);
  t.Field("color", &TextMesh::color_);
  t.Field("alignment", &TextMesh::alignment_);
  t.Field("font", &TextMesh::font_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::TextMesh)

namespace {

// Getter and setter must agree on the order r, g, b, a, and the 4 has to match the floats they
// touch.
[[maybe_unused]] const bool registeredColor =
    engine::AnimatedPropertyRegistry::Instance().RegisterComponentProperty<engine::TextMesh>(
        "TextMesh.color", 4,
        [](const engine::TextMesh& text, float* v) {
          const engine::Color& c = text.color();
          v[0] = c.r;
          v[1] = c.g;
          v[2] = c.b;
          v[3] = c.a;
        },
        [](engine::TextMesh& text, const float* v) {
          text.SetColor({v[0], v[1], v[2], v[3]});
        });

}  // namespace
