/*
 * Binds a material's name and two colours to their scene file keys.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::RegisterFields(FieldTable<Material>& t) {
  t.Field("name", &Material::name);
  t.Field("color", &Material::color);
  t.Field("emission", &Material::emission);
}

}  // namespace engine
